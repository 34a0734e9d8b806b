// The key-value settings store: small ints and strings (chosen hero,
// language, dates of the daily timers) kept in one JSON object in the
// private folder. Every change is written at once, atomically, so the store
// on disk always matches what the game last set.
#pragma once

#include <string>

#include "platform/system/Json.h"

namespace gb {

class Storage;

class Settings {
public:
    /// Loads `fileName` from the private folder of `storage`. A file that
    /// cannot be read or parsed is moved aside as "<fileName>.corrupt" and the
    /// store starts empty. `storage` must outlive the settings.
    explicit Settings(Storage& storage, std::string fileName = "settings.json");
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// The most recently constructed live settings. Precondition: Exists().
    static Settings& Get();
    static bool Exists() { return current_ != nullptr; }

    /// The int under `key`, or `defaultValue` if it is missing or not an int.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    /// Stores and saves at once.
    void SetInt(const std::string& key, int value);
    /// The string under `key`, or `defaultValue` if it is missing or not a string.
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// Stores and saves at once.
    void SetString(const std::string& key, const std::string& value);
    /// True whatever the type of the stored value.
    bool HasKey(const std::string& key) const;
    /// Removes and saves; nothing happens for a missing key.
    void DeleteKey(const std::string& key);
    /// Removes every key and saves the empty store.
    void DeleteAll();

    const std::string& fileName() const { return fileName_; }

private:
    void Load();
    void Save();

    Storage& storage_;
    std::string fileName_;
    Json values_ = Json::object();
    Settings* previous_ = nullptr;
    static inline Settings* current_ = nullptr;
};

}  // namespace gb
