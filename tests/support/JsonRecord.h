// JSON records written field by field, for tables of records that differ
// from a good one in one field.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gb::testing_support {

/// Field names and their raw JSON values, in order.
using Fields = std::vector<std::pair<std::string, std::string>>;

/// `fields` as a JSON object, with `field` given the raw JSON `value`
/// (added when it is not there, left out when `value` is empty).
inline std::string Record(Fields fields, const std::string& field, const std::string& value) {
    bool found = false;
    for (auto& f : fields)
        if (f.first == field) f.second = value, found = true;
    if (!found) fields.emplace_back(field, value);
    std::string text = "{";
    for (const auto& [name, raw] : fields) {
        if (raw.empty()) continue;
        if (text.size() > 1) text += ",";
        text += "\"" + name + "\":" + raw;
    }
    return text + "}";
}

}  // namespace gb::testing_support
