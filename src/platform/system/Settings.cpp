#include "platform/system/Settings.h"

#include <cassert>
#include <cstdint>
#include <limits>

#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

Settings::Settings(Storage& storage, std::string fileName) : storage_(storage), fileName_(std::move(fileName)) {
    Load();
    previous_ = current_;
    current_ = this;
}

Settings::~Settings() {
    if (current_ == this) current_ = previous_;
}

Settings& Settings::Get() {
    assert(current_ && "no Settings exists");
    return *current_;
}

void Settings::Load() {
    values_ = Json::object();
    if (!storage_.ExistsPrivate(fileName_)) return;

    std::string problem;
    if (auto text = storage_.ReadPrivate(fileName_)) {
        try {
            Json parsed = Json::parse(*text);
            if (parsed.is_object()) {
                values_ = std::move(parsed);
                return;
            }
            problem = "it does not hold a JSON object";
        } catch (const std::exception& e) {
            problem = e.what();
        }
    } else {
        problem = "it cannot be read";
    }

    // Keep the broken file for a bug report instead of overwriting it with
    // the next Set, and go on with defaults.
    const std::string aside = fileName_ + ".corrupt";
    const bool moved = storage_.RenamePrivate(fileName_, aside);
    Log::Warning("Settings: \"", storage_.PrivatePath(fileName_), "\" is unusable (", problem, "); ",
                 moved ? "moved it to \"" + aside + "\"" : std::string("could not move it aside"),
                 " and using defaults");
}

void Settings::Save() {
    // A failed write is logged by the storage; the values stay set for this run.
    // Strings that are not valid UTF-8 are written with replacement characters
    // rather than letting the serializer throw.
    storage_.WritePrivate(fileName_, values_.dump(-1, ' ', false, Json::error_handler_t::replace));
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return defaultValue;
    // Hand-edited files may hold numbers an int cannot take.
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value) : defaultValue;
    }
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(value);
}

void Settings::SetInt(const std::string& key, int value) {
    values_[key] = value;
    Save();
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

void Settings::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
    Save();
}

bool Settings::HasKey(const std::string& key) const { return values_.contains(key); }

void Settings::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0) Save();
}

void Settings::DeleteAll() {
    values_ = Json::object();
    Save();
}

}  // namespace gb
