// JSON for plain records. Files keep the key order of the declared fields,
// enums are written as integers, and a key missing from a file leaves the
// field at its default:
//
//     struct DataCoin {
//         int coin = 0;
//         int gem = 0;
//         GB_JSON_RECORD(DataCoin, coin, gem)
//     };
//
// Every number read into a C++ number goes through one checked conversion:
// a value the field's type cannot hold (1e20 for an int, 1e50 for a float,
// -1 for an unsigned) is clamped to the type's range and noted, so no file
// can make a conversion overflow. The notes name the field, and loaders log
// them.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace gb {

template <class T, class = void>
struct JsonSerializer;

using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, double, std::allocator, JsonSerializer>;

/// What a read noticed without failing: numbers clamped to their type.
/// Active on this thread while a JsonReadNotes lives.
class JsonReadNotes {
public:
    JsonReadNotes() : previous_(current_) { current_ = this; }
    ~JsonReadNotes() { current_ = previous_; }
    JsonReadNotes(const JsonReadNotes&) = delete;
    JsonReadNotes& operator=(const JsonReadNotes&) = delete;

    /// One entry per clamped value: "coin: 1e+20 clamped to 2147483647".
    const std::vector<std::string>& clamped() const { return clamped_; }

    static void Note(std::string text) {
        if (current_ && current_->clamped_.size() < kMaxNotes) current_->clamped_.push_back(std::move(text));
    }
    /// The field being read, innermost last (kept by GB_JSON_FROM_FIELD).
    static std::string FieldPath();
    static inline thread_local std::vector<const char*> fields;

private:
    static constexpr std::size_t kMaxNotes = 16;
    static inline thread_local JsonReadNotes* current_ = nullptr;
    JsonReadNotes* previous_;
    std::vector<std::string> clamped_;
};

inline std::string JsonReadNotes::FieldPath() {
    std::string path;
    for (const char* f : fields) {
        if (!path.empty()) path += '.';
        path += f;
    }
    return path.empty() ? std::string("value") : path;
}

namespace json_detail {

struct FieldScope {
    explicit FieldScope(const char* name) { JsonReadNotes::fields.push_back(name); }
    ~FieldScope() { JsonReadNotes::fields.pop_back(); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;
};

template <class Number, class Source>
void NoteClamp(Source from, Number to) {
    std::ostringstream text;
    text << JsonReadNotes::FieldPath() << ": " << from << " clamped to " << +to;
    JsonReadNotes::Note(text.str());
}

/// `j` as a number of type `Number`, clamped into its range.
template <class Number, class J>
Number ReadNumber(const J& j) {
    using Limits = std::numeric_limits<Number>;
    if (j.is_number_float()) {
        const double d = j.template get_ref<const typename J::number_float_t&>();
        if constexpr (std::is_floating_point_v<Number>) {
            if (std::isnan(d)) {
                NoteClamp(d, Number(0));
                return Number(0);
            }
            if (d > static_cast<double>(Limits::max()) || d < static_cast<double>(Limits::lowest())) {
                const Number to = d > 0 ? Limits::max() : Limits::lowest();
                NoteClamp(d, to);
                return to;
            }
            return static_cast<Number>(d);
        } else {
            // Compared as doubles: max() + 1 is a power of two, so exact.
            if (std::isnan(d)) {
                NoteClamp(d, Number(0));
                return Number(0);
            }
            if (d >= static_cast<double>(Limits::max()) + 1.0) {
                NoteClamp(d, Limits::max());
                return Limits::max();
            }
            if (d <= static_cast<double>(Limits::lowest()) - 1.0) {
                NoteClamp(d, Limits::lowest());
                return Limits::lowest();
            }
            return static_cast<Number>(d);
        }
    }
    if (j.is_number_unsigned()) {
        const std::uint64_t u = j.template get_ref<const typename J::number_unsigned_t&>();
        if constexpr (std::is_floating_point_v<Number>) {
            return static_cast<Number>(u);
        } else {
            if (u > static_cast<std::uint64_t>(Limits::max())) {
                NoteClamp(u, Limits::max());
                return Limits::max();
            }
            return static_cast<Number>(u);
        }
    }
    if (j.is_number_integer()) {
        const std::int64_t i = j.template get_ref<const typename J::number_integer_t&>();
        if constexpr (std::is_floating_point_v<Number>) {
            return static_cast<Number>(i);
        } else if constexpr (std::is_signed_v<Number>) {
            if (i > static_cast<std::int64_t>(Limits::max())) {
                NoteClamp(i, Limits::max());
                return Limits::max();
            }
            if (i < static_cast<std::int64_t>(Limits::lowest())) {
                NoteClamp(i, Limits::lowest());
                return Limits::lowest();
            }
            return static_cast<Number>(i);
        } else {
            if (i < 0) {
                NoteClamp(i, Number(0));
                return Number(0);
            }
            if (static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max())) {
                NoteClamp(i, Limits::max());
                return Limits::max();
            }
            return static_cast<Number>(i);
        }
    }
    if (j.is_boolean()) return static_cast<Number>(j.template get_ref<const typename J::boolean_t&>() ? 1 : 0);
    throw nlohmann::detail::type_error::create(302, std::string("type must be number, but is ") + j.type_name(), &j);
}

template <class T>
constexpr bool kCheckedNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

}  // namespace json_detail

/// The serializer of gb::Json: nlohmann's own, except that numbers and enums
/// are read through the checked conversion above.
template <class T, class>
struct JsonSerializer {
    template <class J, class U = T>
    static auto from_json(J&& j, U& value)
        -> decltype(nlohmann::adl_serializer<U>::from_json(std::forward<J>(j), value), void()) {
        if constexpr (json_detail::kCheckedNumber<U>) {
            value = json_detail::ReadNumber<U>(j);
        } else if constexpr (std::is_enum_v<U>) {
            value = static_cast<U>(json_detail::ReadNumber<std::underlying_type_t<U>>(j));
        } else {
            nlohmann::adl_serializer<U>::from_json(std::forward<J>(j), value);
        }
    }

    template <class J, class U = T>
    static auto from_json(J&& j) -> decltype(nlohmann::adl_serializer<U>::from_json(std::forward<J>(j))) {
        return nlohmann::adl_serializer<U>::from_json(std::forward<J>(j));
    }

    template <class J, class U = T>
    static auto to_json(J& j, U&& value)
        -> decltype(nlohmann::adl_serializer<std::remove_cvref_t<U>>::to_json(j, std::forward<U>(value)), void()) {
        nlohmann::adl_serializer<std::remove_cvref_t<U>>::to_json(j, std::forward<U>(value));
    }
};

/// How deep arrays and objects may nest in a file the game reads. Records
/// nest a handful of levels; copying, writing out or reading a value into a
/// record recurses once per level, so a file nesting thousands deep would
/// overflow the stack long before it could mean anything.
constexpr std::size_t kMaxJsonDepth = 64;

/// Empty when `text` nests no deeper than `maxDepth`, else why not. Counts
/// brackets outside strings only, so it costs one pass over the text.
inline std::string JsonDepthProblem(std::string_view text, std::size_t maxDepth = kMaxJsonDepth) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return "it nests deeper than " + std::to_string(maxDepth) + " levels";
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

/// Json::parse behind the depth limit: throws (a std::exception) for text
/// that nests too deep as for text that is no JSON.
inline Json ParseLimited(const std::string& text) {
    if (std::string problem = JsonDepthProblem(text); !problem.empty()) throw std::length_error(problem);
    return Json::parse(text);
}

/// Parses `text` into `out`. On failure returns false, leaves `out`
/// untouched and puts the reason in `error`.
template <class T>
bool ParseJson(const std::string& text, T& out, std::string* error = nullptr) {
    try {
        Json j = ParseLimited(text);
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
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace gb

#define GB_JSON_TO_FIELD(f) j[#f] = v.f;
#define GB_JSON_FROM_FIELD(f)                                      \
    if (auto it = j.find(#f); it != j.end() && !it->is_null()) {   \
        ::gb::json_detail::FieldScope gbFieldScope(#f);            \
        it->get_to(v.f);                                           \
    }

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
