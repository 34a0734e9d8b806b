/*
 * Backs the save-file templates with storage calls, size limits and log messages, and adds stored
 * dates, a delayed call and vector arithmetic. A load asks Inspect first, then reads and parses; a
 * file found broken is reported and moved aside before its backup or the packed default is written
 * under the same name. A save parses the current file, merges the keys it alone holds and hands
 * the text to WriteSave. What lasts between calls lives in Storage and Settings.
 */
#include "data/Utils.h"

#include "platform/ui/UiRect.h"

#include <cmath>
#include <limits>

#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// Erases ".json" wherever it stands, not just at the end, and searches from the start each time:
// "DataItem.json" gives "Data/DataItem", "a.json.json" gives "Data/a".
std::string PackedResourceName(const std::string& nameFile) {
    std::string stem = nameFile;
    const std::string ext = ".json";
    for (size_t at = stem.find(ext); at != std::string::npos; at = stem.find(ext)) stem.erase(at, ext.size());
    return "Data/" + stem;
}

// The parameters are taken by value so that the coroutine owns them; references could dangle by
// the time the wait ends.
Routine CallAfter(std::function<void()> method, float time) {
    co_await WaitForSeconds(time);
    if (method) method();
}

}  // namespace

std::string Utils::ReadPackedDefault(const std::string& nameFile) {
    const std::string resource = PackedResourceName(nameFile);
    std::optional<std::string> text = Storage::Get().ReadPacked(resource);
    if (!text) {
        const std::string message = "Missing packed resource " + resource + " (default of " + nameFile + ")";
        Log::Error(message);
        throw DataLoadError(message);
    }
    return *text;
}

// The read comes first, so a missing resource throws before the private file is touched.
std::string Utils::GetJsonResouse(const std::string& nameFile) {
    std::string text = ReadPackedDefault(nameFile);
    Storage::Get().WritePrivate(nameFile, text);
    return text;
}

void Utils::DeletFile(const std::string& nameFile) {
    Storage& storage = Storage::Get();
    // Two separate checks, so a backup left without its main file is deleted too.
    if (storage.ExistsPrivate(nameFile)) storage.DeletePrivate(nameFile);
    // A stale backup must not come back as the deleted file's content later.
    if (storage.ExistsPrivate(BackupName(nameFile))) storage.DeletePrivate(BackupName(nameFile));
}

Utils::TimeSpan Utils::GetTimeNowToDayData(const std::string& key) {
    // Read once, so the comparison and the subtraction below use the same moment and the result
    // cannot be negative.
    const Clock::TimePoint now = Clock::Get().Now();
    Settings& settings = Settings::Get();
    if (!settings.HasKey(key)) return TimeSpan::zero();
    const std::string stored = settings.GetString(key);
    std::optional<Clock::TimePoint> date = Clock::ParseDate(stored);
    if (!date) {
        Log::Warning("Stored date \"", stored, "\" under ", key, " is not a date; counting from now");
        return TimeSpan::zero();
    }
    if (*date > now) {
        // The clock was set back behind the stored moment: the wait restarts
        // now rather than stretching past its length.
        Log::Warning("Stored date \"", stored, "\" under ", key, " lies ahead of the clock; counting from now");
        // Storing now lets the next call count up from here; otherwise the wait would stand at
        // zero until the clock caught up with the old date.
        settings.SetString(key, Clock::FormatDate(now));
        return TimeSpan::zero();
    }
    return now - *date;
}

Utils::TimeSpan Utils::GetTimeFromNow(const std::string& key) {
    Settings& settings = Settings::Get();
    // A valid date is left alone, so repeated calls measure from the first one. A date ahead of
    // the clock is handled by the call below.
    if (!settings.HasKey(key) || !Clock::ParseDate(settings.GetString(key)))
        settings.SetString(key, Clock::FormatDate(Clock::Get().Now()));
    return GetTimeNowToDayData(key);
}

bool Utils::HasStoredDate(const std::string& key) {
    Settings& settings = Settings::Get();
    return settings.HasKey(key) && Clock::ParseDate(settings.GetString(key)).has_value();
}

void Utils::StoreNow(const std::string& key) { Settings::Get().SetString(key, Clock::FormatDate(Clock::Get().Now())); }

Utils::TimeSpan Utils::Hours(float hours) {
    // Rounded to whole seconds in double precision: 1.5 hours is 5400 s, and 0.1f hours, slightly
    // more than 360 s, becomes exactly 360 s.
    return std::chrono::duration_cast<TimeSpan>(std::chrono::seconds(std::llround(double(hours) * 3600.0)));
}

Routine Utils::WaitForSecondsThenExecute(std::function<void()> method, float time) {
    return CallAfter(std::move(method), time);
}

glm::vec3 Utils::AngleToVector(float angle) {
    const float r = angle * kDegreesToRadians;
    return {std::cos(r), std::sin(r), 0.0f};
}

float Utils::angleTwoVector(glm::vec2 vec2, glm::vec2 vec1) {
    const glm::vec2 d = vec2 - vec1;
    const float length = glm::length(d);
    if (length == 0.0f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would give NaN.
    const float cosine = glm::clamp(d.x / length, -1.0f, 1.0f);
    float a = std::acos(cosine) / kDegreesToRadians;
    // acos covers only 0 to 180, so the sign of y picks the half: for a difference of (0, -2) it
    // gives 90, which becomes -90 and then 270.
    if (vec2.y < vec1.y) a = -a;
    if (a < 0.0f) a += 360.0f;
    // -0.0001 + 360 rounds to 360 in single precision; keep the range half-open.
    if (a >= 360.0f) a = 0.0f;
    return a;
}

// Takes the speed from the level-ground range formula, v² = s * g / sin(2r). With a level target
// 10 away, 45 degrees and a gravity of 9.81, v² is 98.1 and the velocity about (7, 7, 0).
glm::vec3 Utils::BallisticVel(glm::vec3 target, glm::vec3 start, float angle, float offset) {
    const glm::vec3 p = target + glm::vec3(offset, 0.0f, 0.0f);
    glm::vec3 d = p - start;
    const float h = d.y;
    d.y = 0.0f;
    float s = glm::length(d);
    const float r = angle * kDegreesToRadians;
    // Must use the flat distance, before the height is folded into s, or the direction would no
    // longer rise at `angle`. With 10 across, 2 up and 45 degrees, d.y is 10 while s becomes 12.
    d.y = s * std::tan(r);
    s += h / std::tan(r);
    const float g = glm::length(WorldGravity());
    const float speedSquared = s * g / std::sin(2.0f * r);
    // The finite tests are needed because NaN passes a `<= 0` test unnoticed. A zero direction,
    // from a target straight above or below the start, would divide zero by zero.
    const float directionLength = glm::length(d);
    if (!std::isfinite(speedSquared) || speedSquared <= 0.0f || !std::isfinite(directionLength) ||
        directionLength == 0.0f) {
        Log::Warning("BallisticVel: no throw at ", angle, " degrees reaches (", p.x, ", ", p.y, ") from (", start.x,
                     ", ", start.y, ")");
        // NaN tells the caller to leave the body as it is; a zero would stop it dead.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return glm::vec3(nan, nan, 0.0f);
    }
    return std::sqrt(speedSquared) * (d / directionLength);
}

std::string Utils::Inspect(const std::string& nameFile) {
    switch (Storage::Get().PrivateEntry(nameFile)) {
        case Storage::Entry::file: return SizeProblem(nameFile);
        // LoadGameData compares the result with this value to take the path that has nothing to
        // move aside.
        case Storage::Entry::missing: return kMissing;
        case Storage::Entry::other: break;
    }
    return "something other than a file (a folder, a link) stands in its place";
}

std::string Utils::SizeProblem(const std::string& name) {
    const std::optional<std::uintmax_t> size = Storage::Get().PrivateSize(name);
    // An unknown size counts as no problem, leaving the read to fail by itself. A file of exactly
    // the limit passes.
    if (!size || *size <= Storage::kMaxFileBytes) return {};
    return "it is " + std::to_string(*size) + " bytes, over the limit of " + std::to_string(Storage::kMaxFileBytes);
}

std::optional<Json> Utils::CurrentJson(const std::string& nameFile) {
    Storage& storage = Storage::Get();
    if (!storage.ExistsPrivate(nameFile) || !SizeProblem(nameFile).empty()) return std::nullopt;
    const std::optional<std::string> text = storage.ReadPrivate(nameFile);
    if (!text) return std::nullopt;
    try {
        return ParseLimited(*text);
    } catch (const std::exception&) {
        // Treated like a missing file: SaveData then merges no keys and leaves the existing backup
        // in place.
        return std::nullopt;
    }
}

// Keys already in `j` win, so new values are never replaced by old ones.
void Utils::KeepUnknownKeys(const std::string& nameFile, const Json& current, Json& j) {
    if (!j.is_object() || !current.is_object()) return;
    std::size_t kept = 0;
    for (auto it = current.begin(); it != current.end(); ++it) {
        if (j.contains(it.key())) continue;
        const std::size_t size = it.value().dump().size();
        if (kept + size > kMaxUnknownBytes) {
            Log::Warning("Save file ", nameFile, ": dropped the unknown key \"", it.key(), "\" (", size, " bytes)");
            // Later, smaller keys may still fit: with 60 KiB kept, a 10 KiB value is dropped but a
            // following 3 KiB one is kept.
            continue;
        }
        kept += size;
        j[it.key()] = it.value();
    }
}

// Invalid UTF-8 is replaced by U+FFFD; the library's default handler would throw and the save
// would fail.
std::string Utils::JsonText(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool Utils::WriteSave(const std::string& nameFile, const std::string& text, bool keepBackup) {
    if (text.size() > Storage::kMaxFileBytes) {
        // The next load would set it aside; the file as it is keeps more.
        Log::Error("Save file ", nameFile, " not saved: it would be ", text.size(), " bytes, over the limit of ",
                   Storage::kMaxFileBytes);
        return false;
    }
    // A broken current file must not replace the last good backup. A failure
    // is logged once by the storage, which also retries it.
    return Storage::Get().WritePrivate(nameFile, text, keepBackup ? BackupName(nameFile) : std::string());
}

bool Utils::ExistsPrivate(const std::string& nameFile) { return Storage::Get().ExistsPrivate(nameFile); }

std::optional<std::string> Utils::ReadPrivate(const std::string& nameFile, std::string* error) {
    return Storage::Get().ReadPrivate(nameFile, error);
}

void Utils::ReportCreated(const std::string& nameFile) { Log::Info("File created ", nameFile, " from its packed default"); }

void Utils::ReportBroken(const std::string& nameFile, const std::string& reason) {
    Log::Error("Save file ", nameFile, " is unusable (", reason, "); moving it aside as ", CorruptName(nameFile));
}

void Utils::ReportBrokenStandIn(const std::string& name, const std::string& reason) {
    Log::Error("Save file ", name, " is unusable too (", reason, ")");
}

// Only logs. LoadGameData then uses LoadStandIn without restoring and ReadPackedDefault instead of
// GetJsonResouse, so nothing overwrites the file.
void Utils::ReportUnreadable(const std::string& nameFile, const std::string& reason) {
    Log::Error("Save file ", nameFile, " cannot be read (", reason, "); left as it is, and ", BackupName(nameFile),
               " or the packed default stands in for it");
}

void Utils::ReportClamped(const std::string& nameFile, const std::vector<std::string>& notes) {
    std::string joined;
    for (const std::string& note : notes) joined += (joined.empty() ? "" : "; ") + note;
    Log::Warning("Save file ", nameFile, " had values out of range: ", joined);
}

void Utils::MoveAside(const std::string& nameFile) {
    // A failure is logged, not thrown, so the load still goes on to the backup or the packed
    // default.
    if (!Storage::Get().MoveAsidePrivate(nameFile, ".corrupt"))
        Log::Error("Could not move ", nameFile, " aside to ", CorruptName(nameFile));
}

// Runs after LoadStandIn has parsed and checked `text`, which is written back as read, not
// serialized again from the object.
void Utils::RestoreFrom(const std::string& nameFile, const std::string& from, const std::string& text) {
    Log::Warning("Restored ", nameFile, " from ", from);
    Storage::Get().WritePrivate(nameFile, text);
}

// The packed default is the last source a load can turn to, so a bad one ends in an exception.
void Utils::ThrowBrokenPacked(const std::string& nameFile, const std::string& reason) {
    const std::string message =
        "Packed resource " + PackedResourceName(nameFile) + " (default of " + nameFile + ") cannot be parsed: " + reason;
    Log::Error(message);
    throw DataLoadError(message);
}

void Utils::SetSize(UiRect* rect, float width, float height) {
    if (!rect) return;
    // The growth is shared out by the pivot: from width 100 to 140 with pivot 0.5, the left edge
    // moves by -20 and the right by +20; with pivot 0 the right edge takes all 40.
    const glm::vec2 grow = glm::vec2(width, height) - rect->size();
    const glm::vec2 pivot = rect->pivot;
    rect->SetOffsets(rect->offsetMin() - grow * pivot, rect->offsetMax() + grow * (glm::vec2(1.0f) - pivot));
}

}  // namespace gb
