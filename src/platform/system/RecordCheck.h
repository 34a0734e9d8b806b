// The checks a loader runs on a record it has parsed, before anything in the
// game sees it: keys the record cannot do without, values that make the
// whole file unusable (a fault), and values merely out of range that are
// clamped (a note). Only the first fault is kept: it names the field that a
// log line reports.
//
//     void CheckRecord(const Json& j, DataCoin& v, RecordCheck& check) {
//         check.Require(j, "coin");
//         check.Clamp("coin", v.coin, 0, INT_MAX);
//     }
#pragma once

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/system/Json.h"

namespace gb {

class RecordCheck {
public:
    bool ok() const { return fault_.empty(); }
    /// "listDataStage: has 0 stages, expected 4".
    const std::string& fault() const { return fault_; }
    const std::vector<std::string>& notes() const { return notes_; }

    void Fault(const std::string& field, const std::string& why) {
        if (fault_.empty()) fault_ = field + ": " + why;
    }
    /// `key` must be in the object `j` and not null.
    bool Require(const Json& j, const char* key, const std::string& where = {}) {
        auto it = j.is_object() ? j.find(key) : j.end();
        if (it != j.end() && !it->is_null()) return true;
        Fault(where.empty() ? std::string(key) : where + "." + key, "missing");
        return false;
    }
    /// At least one of `keys` must be in the object `j`: a record that
    /// carries none of its keys ("{}") holds no progress at all.
    bool RequireAny(const Json& j, std::initializer_list<const char*> keys) {
        std::string names;
        for (const char* key : keys) {
            if (j.is_object() && j.contains(key) && !j[key].is_null()) return true;
            names += (names.empty() ? "" : ", ") + std::string(key);
        }
        Fault(names, "none of them is there");
        return false;
    }
    /// Infinity and NaN leave nothing to clamp to (a JSON number as large
    /// as 1e400 reads as infinity).
    template <class T>
    bool Finite(const std::string& field, T value) {
        if (std::isfinite(value)) return true;
        Fault(field, "not a finite number");
        return false;
    }
    /// "listItem[3].level": the name of a field of a list's element.
    static std::string At(const std::string& list, size_t i, const char* field) {
        return list + "[" + std::to_string(i) + "]." + field;
    }
    /// Keeps `value` in [lo, hi] with a note when it was outside.
    template <class T>
    void Clamp(const std::string& field, T& value, T lo, T hi) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(value)) {
                Note(field, value, lo);
                value = lo;
                return;
            }
        }
        if (value < lo) {
            Note(field, value, lo);
            value = lo;
        } else if (value > hi) {
            Note(field, value, hi);
            value = hi;
        }
    }
    /// A finite amount kept at 0 or above (a time, a distance, a size).
    template <class T>
    void NotNegative(const std::string& field, T& value) {
        if (Finite(field, value)) Clamp(field, value, T(0), std::numeric_limits<T>::max());
    }
    /// Each element of `values` in [lo, hi], named "field[i]".
    template <class T, size_t N>
    void Clamp(const std::string& field, std::array<T, N>& values, T lo, T hi) {
        for (size_t i = 0; i < N; ++i) Clamp(field + "[" + std::to_string(i) + "]", values[i], lo, hi);
    }
    /// A finite value that must be above 0 (a health, a speed, a mass): at
    /// or below 0 nothing in the game could use it, so no clamp mends it.
    template <class T>
    void Positive(const std::string& field, T value) {
        if (!Finite(field, value) || value > T(0)) return;
        std::ostringstream why;
        why << +value << " is not above 0";
        Fault(field, why.str());
    }
    /// A list the game walks or builds one object per entry of: more than
    /// `most` entries is a broken file, not a bigger one.
    void AtMost(const std::string& field, size_t count, size_t most) {
        if (count > most)
            Fault(field, "has " + std::to_string(count) + " entries, at most " + std::to_string(most));
    }
    /// A value that no clamp can mend (an unknown kind, a broken id).
    template <class T>
    void InRange(const std::string& field, T value, T lo, T hi) {
        if (value < lo || value > hi) {
            std::ostringstream why;
            why << +value << " is outside " << +lo << " to " << +hi;
            Fault(field, why.str());
        }
    }

private:
    template <class T>
    void Note(const std::string& field, T from, T to) {
        std::ostringstream text;
        text << field << ": " << +from << " clamped to " << +to;
        notes_.push_back(text.str());
    }

    std::string fault_;
    std::vector<std::string> notes_;
};

/// Records without checks of their own pass as they are.
template <class T>
void CheckRecord(const Json&, T&, RecordCheck&) {}

/// Reads the parsed `j` into `out` and runs its checks. On failure (wrong
/// shape or a fault) returns false, leaves `out` untouched and says why in
/// `error`; `notes` gets every value clamped on the way.
template <class T>
bool ReadChecked(const Json& j, T& out, std::string* error = nullptr, std::vector<std::string>* notes = nullptr) {
    try {
        JsonReadNotes read;
        T value = j.template get<T>();
        RecordCheck check;
        CheckRecord(j, value, check);
        if (!check.ok()) {
            if (error) *error = check.fault();
            return false;
        }
        if (notes) {
            *notes = read.clamped();
            notes->insert(notes->end(), check.notes().begin(), check.notes().end());
        }
        out = std::move(value);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

/// The same from `text`; text that is no JSON at all fails as well.
template <class T>
bool ParseChecked(const std::string& text, T& out, std::string* error = nullptr,
                  std::vector<std::string>* notes = nullptr) {
    Json j;
    try {
        j = ParseLimited(text);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    return ReadChecked(j, out, error, notes);
}

}  // namespace gb
