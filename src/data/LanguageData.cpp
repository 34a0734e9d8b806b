/*
 * Turns the text of a language file into a map from key to string and, separately, names the first
 * line that would not load well. SetData is the lenient reader: it passes over lines without a
 * separator or a key, but throws on a repeated key. FirstFault walks the text with the same split
 * and trim rules and stores nothing, so a change to the format has to be made in both.
 */
#include "data/LanguageData.h"

#include <set>
#include <stdexcept>

#include "platform/system/Log.h"
#include "platform/system/Utf8.h"

namespace gb {

namespace {

std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

}  // namespace

const char* LanguageData::Name(LanguageType language) {
    switch (language) {
        case LanguageType::Vietnamese: return "Vietnamese";
        case LanguageType::English: return "English";
        default: return "Unknown";
    }
}

std::string LanguageData::FileFor(LanguageType language) {
    return std::string("Localization/") + Name(language) + ".txt";
}

std::string LanguageData::FirstFault(std::string_view text) {
    std::set<std::string_view> keys;
    size_t start = 0;
    // The `<=` gives an empty last line its turn; start then becomes size + 1, which ends the
    // loop.
    for (int number = 1; start <= text.size(); ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string at = "line " + std::to_string(number) + ": ";
        if (const size_t bad = FirstBadUtf8(line); bad != std::string_view::npos)
            return at + "byte " + std::to_string(bad + 1) + " is not UTF-8";
        // SetData also ends a line at a lone carriage return, so one in the middle would cut the
        // string in two.
        if (line.find('\r') != std::string_view::npos) return at + "a carriage return inside the line";
        if (Trim(line).empty()) continue;
        const size_t split = line.find_first_of("\t=");
        if (split == std::string_view::npos) {
            if (Trim(line).front() == '#') continue;
            return at + "no '=' between key and text";
        }
        const std::string_view key = Trim(line.substr(0, split));
        if (key.empty()) return at + "no key before the '='";
        if (!keys.insert(key).second) return at + "key \"" + std::string(key) + "\" written twice";
    }
    return {};
}

void LanguageData::SetData(const std::optional<std::string_view>& data) {
    if (!data) return;
    currentLanguageStrings.clear();
    std::string_view text = *data;
    size_t start = 0;
    while (start <= text.size()) {
        // Breaking at either character makes "\r\n" yield the line and then an empty one, which is
        // dropped below.
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // The first tab or '=' splits, so "a = b=c" gives key "a" and text "b=c". A line that
        // begins with a tab has an empty key and is skipped.
        const size_t split = line.find_first_of("\t=");
        if (split == std::string_view::npos) continue;
        const std::string key(Trim(line.substr(0, split)));
        const std::string value(Trim(line.substr(split + 1)));
        if (key.empty()) continue;
        if (currentLanguageStrings.count(key)) {
            Log::Error("Error Key: ", key);
            throw std::runtime_error("Error Key: " + key);
        }
        currentLanguageStrings.emplace(key, value);
    }
}

}  // namespace gb
