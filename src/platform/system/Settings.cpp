#include "platform/system/Settings.h"

#include <cassert>
#include <cstdint>
#include <limits>
#include <optional>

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

namespace {

/// The object in `text`, or nullopt with the reason in `problem`.
std::optional<Json> ParseStore(const std::optional<std::string>& text, std::string& problem) {
    if (!text) {
        problem = "it cannot be read";
        return std::nullopt;
    }
    if (text->size() > Storage::kMaxFileBytes) {
        problem = "it is " + std::to_string(text->size()) + " bytes, over the limit of " +
                  std::to_string(Storage::kMaxFileBytes);
        return std::nullopt;
    }
    try {
        Json parsed = ParseLimited(*text);
        if (parsed.is_object()) return parsed;
        problem = "it does not hold a JSON object";
    } catch (const std::exception& e) {
        problem = e.what();
    }
    return std::nullopt;
}

}  // namespace

void Settings::Load() {
    values_ = Json::object();
    const std::string backup = fileName_ + ".bak";
    const Storage::Entry entry = storage_.PrivateEntry(fileName_);
    std::string problem = "something other than a file stands in its place";
    if (entry == Storage::Entry::file) {
        std::string readError;
        std::optional<std::string> text = storage_.ReadPrivate(fileName_, &readError);
        if (!text && !readError.empty() && readError != "not a regular file") {
            // Unreadable is not broken: leave it for the player to mend.
            Log::Error("Settings: \"", storage_.PrivatePath(fileName_), "\" cannot be read (", readError,
                       "); using the backup or defaults for this run");
            if (auto parsed = ParseStore(storage_.ReadPrivate(backup), problem)) values_ = std::move(*parsed);
            return;
        }
        if (auto parsed = ParseStore(text, problem)) {
            values_ = std::move(*parsed);
            return;
        }
    } else if (entry == Storage::Entry::missing) {
        // A first save cut short, or an older build's save cut short.
        if (!storage_.ExistsPrivate(backup)) return;
        problem = "it is missing";
    }

    // Keep the broken file for a bug report instead of overwriting it with
    // the next Set, and go on with the backup, else defaults.
    std::optional<std::string> aside;
    if (entry != Storage::Entry::missing) aside = storage_.MoveAsidePrivate(fileName_, ".corrupt");
    std::string backupProblem;
    std::optional<Json> restored = storage_.ExistsPrivate(backup) ? ParseStore(storage_.ReadPrivate(backup), backupProblem)
                                                                  : std::nullopt;
    Log::Warning("Settings: \"", storage_.PrivatePath(fileName_), "\" is unusable (", problem, "); ",
                 entry == Storage::Entry::missing ? std::string()
                 : aside ? "moved it to \"" + *aside + "\" and "
                         : std::string("could not move it aside; "),
                 restored ? "restored it from \"" + backup + "\"" : std::string("using defaults"));
    if (restored) {
        values_ = std::move(*restored);
        Save();
    }
}

void Settings::Save() {
    // A failed write is logged by the storage; the values stay set for this run.
    // Strings that are not valid UTF-8 are written with replacement characters
    // rather than letting the serializer throw. The file replaced is kept as
    // the backup when it holds a store.
    const std::string backup = fileName_ + ".bak";
    std::string ignored;
    const bool keep = storage_.PrivateEntry(fileName_) == Storage::Entry::file &&
                      ParseStore(storage_.ReadPrivate(fileName_), ignored).has_value();
    storage_.WritePrivate(fileName_, values_.dump(-1, ' ', false, Json::error_handler_t::replace),
                          keep ? backup : std::string());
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
