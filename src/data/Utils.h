// Shared operations: save files in the private folder, stored dates, delayed
// calls and a little vector arithmetic. Stateless.
//
// Save files are written whole and read whole; each caller loads its own
// copy, changes it and saves it, so the last save wins. Every save first
// keeps the previous good file as "<file>.bak", and a load that finds a file
// it cannot parse sets the file aside as "<file>.corrupt" and carries on from
// the backup, or else from the packed default.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "data/DataLoadError.h"
#include "platform/system/Json.h"
#include "platform/scene/Routine.h"

namespace gb {

class Utils {
public:
    /// Resolution of the stored-date spans.
    using TimeSpan = std::chrono::system_clock::duration;

    /// Writes `obj` as compact JSON (keys in field order) to the private file
    /// `nameFile`, atomically, after copying the current file to
    /// "<nameFile>.bak" if it holds a readable record. `isOpenFile` has no
    /// effect. False (and a log line) if the file could not be written.
    template <class T>
    static bool SaveData(const std::string& nameFile, const T& obj, bool isOpenFile = false) {
        (void)isOpenFile;
        return WriteSave(nameFile, ToJsonText(obj), CurrentIsGood(nameFile, &ParsesAs<T>));
    }
    /// The same with the arguments the other way round.
    template <class T>
    static bool SaveData(const T& obj, const std::string& nameFile, bool isOpenFile = false) {
        return SaveData(nameFile, obj, isOpenFile);
    }

    /// Replaces `obj` with the record in the private file `nameFile`; a
    /// missing file is first created from its packed default. Fields missing
    /// from the file keep their defaults. A file that cannot be parsed is
    /// logged, moved to "<nameFile>.corrupt" and replaced by its backup if that
    /// parses, else by the packed default.
    /// Throws DataLoadError when the packed default is needed but missing or broken.
    template <class T>
    static void LoadGameData(const std::string& nameFile, T& obj) {
        const bool existed = ExistsPrivate(nameFile);
        if (!existed) {
            // A save moves the old file to the backup just before putting the
            // new one in place; a crash in between leaves only the backup.
            if (std::optional<std::string> backup = ReadBackup(nameFile); backup && ParseJson(*backup, obj)) {
                RestoreFromBackup(nameFile, *backup);
                return;
            }
        }
        if (existed) {
            std::optional<std::string> text = ReadPrivate(nameFile);
            std::string error = "the file cannot be read";
            if (text && ParseJson(*text, obj, &error)) return;
            ReportBroken(nameFile, error);
            MoveAside(nameFile);
            if (std::optional<std::string> backup = ReadBackup(nameFile)) {
                if (ParseJson(*backup, obj, &error)) {
                    RestoreFromBackup(nameFile, *backup);
                    return;
                }
                ReportBrokenBackup(nameFile, error);
            }
        }
        ParsePacked(nameFile, GetJsonResouse(nameFile), obj);
        if (!existed) ReportCreated(nameFile);
    }

    /// Replaces `obj` with the packed default of `nameFile`, which also
    /// overwrites the private file. Throws DataLoadError as LoadGameData.
    template <class T>
    static void LoadGameDataResource(const std::string& nameFile, T& obj) {
        ParsePacked(nameFile, GetJsonResouse(nameFile), obj);
    }

    /// The packed text resource "Data/" + `nameFile` without ".json", also
    /// written to the private file `nameFile` (replacing it).
    /// Throws DataLoadError naming the resource when it is missing.
    static std::string GetJsonResouse(const std::string& nameFile);

    /// Deletes the private file and its backup; nothing if it does not exist.
    static void DeletFile(const std::string& nameFile);

    /// Now minus the date stored under settings key `key`; below one second
    /// when the key is absent (or holds no valid date).
    static TimeSpan GetTimeNowToDayData(const std::string& key);
    /// As GetTimeNowToDayData, but an absent or invalid date is first
    /// replaced by now.
    static TimeSpan GetTimeFromNow(const std::string& key);
    /// Whether settings key `key` holds a valid stored date ("empty", as the
    /// daily timers write for none, does not).
    static bool HasStoredDate(const std::string& key);
    /// Stores the clock's now under settings key `key`.
    static void StoreNow(const std::string& key);
    /// Whole hours as a span (fractions of an hour kept to the second).
    static TimeSpan Hours(float hours);

    /// A routine (for the caller to start) that waits `time` seconds of game
    /// time, then calls `method` if it is set.
    static Routine WaitForSecondsThenExecute(std::function<void()> method, float time);

    /// (cos, sin, 0) of `angle` degrees.
    static glm::vec3 AngleToVector(float angle);
    /// The direction from `vec1` to `vec2` in degrees, [0, 360), counter-
    /// clockwise from +x; 0 for equal points.
    static float angleTwoVector(glm::vec2 vec2, glm::vec2 vec1);
    /// The launch velocity that throws a body from `start` to `target` +
    /// (`offset`, 0, 0) at an elevation of `angle` degrees under the world
    /// gravity. Exact for a target level with the start; a height difference
    /// is folded into the distance, which is close for the small differences
    /// between a shooter and its target. A throw no speed can make (straight up, too steep for a high
    /// target, no gravity) gives NaN in x and y, and a warning.
    static glm::vec3 BallisticVel(glm::vec3 target, glm::vec3 start, float angle, float offset);

    /// "<nameFile>.bak", "<nameFile>.corrupt".
    static std::string BackupName(const std::string& nameFile) { return nameFile + ".bak"; }
    static std::string CorruptName(const std::string& nameFile) { return nameFile + ".corrupt"; }

private:
    template <class T>
    static bool ParsesAs(const std::string& text) {
        T probe;
        return ParseJson(text, probe);
    }

    template <class T>
    static void ParsePacked(const std::string& nameFile, const std::string& text, T& obj) {
        std::string error;
        if (!ParseJson(text, obj, &error)) ThrowBrokenPacked(nameFile, error);
    }

    /// Whether the private file exists and `isGood` accepts it, so that a
    /// save may keep it as the backup.
    static bool CurrentIsGood(const std::string& nameFile, bool (*isGood)(const std::string&));
    /// Writes the save; with `keepBackup` the replaced file becomes the backup.
    static bool WriteSave(const std::string& nameFile, const std::string& text, bool keepBackup);
    static bool ExistsPrivate(const std::string& nameFile);
    static std::optional<std::string> ReadPrivate(const std::string& nameFile);
    static std::optional<std::string> ReadBackup(const std::string& nameFile);
    static void ReportCreated(const std::string& nameFile);
    static void ReportBroken(const std::string& nameFile, const std::string& reason);
    static void ReportBrokenBackup(const std::string& nameFile, const std::string& reason);
    static void MoveAside(const std::string& nameFile);
    static void RestoreFromBackup(const std::string& nameFile, const std::string& text);
    [[noreturn]] static void ThrowBrokenPacked(const std::string& nameFile, const std::string& reason);
};

}  // namespace gb
