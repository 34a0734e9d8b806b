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
#include <vector>

#include <glm/glm.hpp>

#include "data/DataLoadError.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"
#include "platform/scene/Routine.h"

namespace gb {

class UiRect;

class Utils {
public:
    /// Resolution of the stored-date spans.
    using TimeSpan = std::chrono::system_clock::duration;

    /// Writes `obj` as compact JSON (keys in field order) to the private file
    /// `nameFile`, atomically, after keeping the current file as
    /// "<nameFile>.bak" if it holds a good record. Keys of the current file
    /// that `T` does not know (from a newer or older build) are carried
    /// over. `isOpenFile` has no effect. False (and a log line) if the file
    /// could not be written.
    template <class T>
    static bool SaveData(const std::string& nameFile, const T& obj, bool isOpenFile = false) {
        (void)isOpenFile;
        Json j = obj;
        bool good = false;
        if (const std::optional<Json> current = CurrentJson(nameFile)) {
            T probe;
            good = ReadChecked(*current, probe);
            if (good) KeepUnknownKeys(nameFile, *current, j);
        }
        return WriteSave(nameFile, JsonText(j), good);
    }
    /// The same with the arguments the other way round.
    template <class T>
    static bool SaveData(const T& obj, const std::string& nameFile, bool isOpenFile = false) {
        return SaveData(nameFile, obj, isOpenFile);
    }

    /// Replaces `obj` with the record in the private file `nameFile`; a
    /// missing file is first created from its packed default (or recovered
    /// from a complete save that a crash left staged). Every record read is
    /// checked (CheckRecord): a file that cannot be parsed or fails a check
    /// is logged with the first field at fault, moved aside as
    /// "<nameFile>.corrupt" (numbered when one is there already) and
    /// replaced by its backup if that passes, else by the packed default; a
    /// value merely out of range is clamped, logged, and saved so. Something
    /// other than a file under the name (a folder, a link) and a file over
    /// Storage::kMaxFileBytes or nesting deeper than kMaxJsonDepth are moved
    /// aside the same way. A file that exists but cannot be read
    /// (permissions) is left alone: the backup or default stands in for it.
    /// Throws DataLoadError when the packed default is needed but missing or broken.
    template <class T>
    static void LoadGameData(const std::string& nameFile, T& obj) {
        const std::string problem = Inspect(nameFile);
        if (problem.empty()) {
            std::string error;
            std::optional<std::string> text = ReadPrivate(nameFile, &error);
            if (!text) {
                ReportUnreadable(nameFile, error);
                if (!LoadStandIn(nameFile, BackupName(nameFile), obj, false))
                    ParsePacked(nameFile, ReadPackedDefault(nameFile), obj);
                return;
            }
            std::vector<std::string> notes;
            if (ParseChecked(*text, obj, &error, &notes)) {
                if (!notes.empty()) {
                    ReportClamped(nameFile, notes);
                    SaveData(nameFile, obj);
                }
                return;
            }
            ReportBroken(nameFile, error);
            MoveAside(nameFile);
            if (LoadStandIn(nameFile, BackupName(nameFile), obj, true)) return;
        } else if (problem != kMissing) {
            ReportBroken(nameFile, problem);
            MoveAside(nameFile);
            if (LoadStandIn(nameFile, BackupName(nameFile), obj, true)) return;
        } else {
            // No file: a first save cut short leaves its complete temporary
            // file; an older build's save cut short left only the backup.
            if (LoadStandIn(nameFile, StagedName(nameFile), obj, true) ||
                LoadStandIn(nameFile, BackupName(nameFile), obj, true))
                return;
            ParsePacked(nameFile, GetJsonResouse(nameFile), obj);
            ReportCreated(nameFile);
            return;
        }
        ParsePacked(nameFile, GetJsonResouse(nameFile), obj);
    }

    /// Replaces `obj` with the packed default of `nameFile`, which also
    /// overwrites the private file. Throws DataLoadError as LoadGameData.
    template <class T>
    static void LoadGameDataResource(const std::string& nameFile, T& obj) {
        ParsePacked(nameFile, GetJsonResouse(nameFile), obj);
    }

    /// Replaces `obj` with the packed default of `nameFile`, leaving the
    /// private file as it is. Throws DataLoadError as LoadGameData.
    template <class T>
    static void LoadPacked(const std::string& nameFile, T& obj) {
        ParsePacked(nameFile, ReadPackedDefault(nameFile), obj);
    }

    /// The packed text resource "Data/" + `nameFile` without ".json", also
    /// written to the private file `nameFile` (replacing it).
    /// Throws DataLoadError naming the resource when it is missing.
    static std::string GetJsonResouse(const std::string& nameFile);

    /// Deletes the private file and its backup; nothing if it does not exist.
    static void DeletFile(const std::string& nameFile);

    /// Now minus the date stored under settings key `key`; below one second
    /// when the key is absent (or holds no valid date). A date ahead of now
    /// (the clock was set back) is replaced by now, so no wait counted from
    /// it lasts longer than its own length.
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
    /// Resizes a UI rectangle to `width` × `height`, keeping its pivot point in place.
    static void SetSize(UiRect* rect, float width, float height);

    /// "<nameFile>.bak", "<nameFile>.corrupt", and the temporary name a save
    /// is staged under before it is renamed into place.
    static std::string BackupName(const std::string& nameFile) { return nameFile + ".bak"; }
    static std::string CorruptName(const std::string& nameFile) { return nameFile + ".corrupt"; }
    static std::string StagedName(const std::string& nameFile) { return nameFile + ".tmp"; }

private:
    static constexpr const char* kMissing = "missing";

    template <class T>
    static void ParsePacked(const std::string& nameFile, const std::string& text, T& obj) {
        std::string error;
        if (!ParseChecked(text, obj, &error)) ThrowBrokenPacked(nameFile, error);
    }

    /// The private file `from` (the backup, a staged save) in place of
    /// `nameFile` if it parses and passes the checks; with `restore` it is
    /// also written back as `nameFile`. False when it is missing or bad.
    template <class T>
    static bool LoadStandIn(const std::string& nameFile, const std::string& from, T& obj, bool restore) {
        if (!ExistsPrivate(from)) return false;
        std::string error = SizeProblem(from);
        std::optional<std::string> text = error.empty() ? ReadPrivate(from, nullptr) : std::nullopt;
        if (error.empty()) error = "it cannot be read";
        if (text && ParseChecked(*text, obj, &error)) {
            if (restore) RestoreFrom(nameFile, from, *text);
            return true;
        }
        ReportBrokenStandIn(from, error);
        return false;
    }

    /// Empty when `nameFile` is a regular file of a size the game reads;
    /// kMissing when nothing is there; else what is wrong ("a folder stands
    /// in its place", "it is 52428800 bytes, over the limit …").
    static std::string Inspect(const std::string& nameFile);
    /// Empty, or why the private file is too large to read.
    static std::string SizeProblem(const std::string& name);
    /// The private file as it stands, parsed, or nullopt (missing, too
    /// large, no JSON).
    static std::optional<Json> CurrentJson(const std::string& nameFile);
    /// Copies into `j` the top-level keys of `current` that it lacks, up to
    /// kMaxUnknownBytes of them: keys of another build are small, and a
    /// large one would slow down every save of the file.
    static void KeepUnknownKeys(const std::string& nameFile, const Json& current, Json& j);
    static constexpr std::size_t kMaxUnknownBytes = 64 * 1024;
    static std::string JsonText(const Json& j);
    /// Writes the save; with `keepBackup` the replaced file becomes the backup.
    static bool WriteSave(const std::string& nameFile, const std::string& text, bool keepBackup);
    static bool ExistsPrivate(const std::string& nameFile);
    static std::optional<std::string> ReadPrivate(const std::string& nameFile, std::string* error);
    /// The packed default of `nameFile`, read only. Throws as GetJsonResouse.
    static std::string ReadPackedDefault(const std::string& nameFile);
    static void ReportCreated(const std::string& nameFile);
    static void ReportBroken(const std::string& nameFile, const std::string& reason);
    static void ReportBrokenStandIn(const std::string& name, const std::string& reason);
    static void ReportUnreadable(const std::string& nameFile, const std::string& reason);
    static void ReportClamped(const std::string& nameFile, const std::vector<std::string>& notes);
    static void MoveAside(const std::string& nameFile);
    static void RestoreFrom(const std::string& nameFile, const std::string& from, const std::string& text);
    [[noreturn]] static void ThrowBrokenPacked(const std::string& nameFile, const std::string& reason);
};

}  // namespace gb
