// JSON for plain records. Files keep the key order of the declared fields,
// enums are written as integers, and a key missing from a file leaves the
// field at its default:
//
//     struct DataCoin {
//         int coin = 0;
//         int gem = 0;
//         GB_JSON_RECORD(DataCoin, coin, gem)
//     };
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace gb {

using Json = nlohmann::ordered_json;

/// Parses `text` into `out`. On failure returns false, leaves `out`
/// untouched and puts the reason in `error`.
template <class T>
bool ParseJson(const std::string& text, T& out, std::string* error = nullptr) {
    try {
        Json j = Json::parse(text);
        T value = j.template get<T>();
        out = std::move(value);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

/// Compact JSON text of `value`, keys in field order.
template <class T>
std::string ToJsonText(const T& value) {
    Json j = value;
    return j.dump();
}

}  // namespace gb

#define GB_JSON_TO_FIELD(f) j[#f] = v.f;
#define GB_JSON_FROM_FIELD(f) \
    if (auto it = j.find(#f); it != j.end() && !it->is_null()) it->get_to(v.f);

/// Declares ordered to/from JSON for the listed fields of a record. Must sit
/// inside the record; the record must be default constructible.
#define GB_JSON_RECORD(Type, ...)                                                                        \
    friend void to_json(::gb::Json& j, const Type& v) {                                                   \
        j = ::gb::Json::object();                                                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GB_JSON_TO_FIELD, __VA_ARGS__))                          \
    }                                                                                                     \
    friend void from_json(const ::gb::Json& j, Type& v) {                                                 \
        if (!j.is_object()) throw ::nlohmann::detail::type_error::create(302, "expected an object", &j); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GB_JSON_FROM_FIELD, __VA_ARGS__))                        \
    }
