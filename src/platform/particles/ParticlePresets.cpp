/*
 * Turns JSON preset files into ParticleSystemDef objects and hands them out by name. Get looks in
 * a process-wide cache and on a miss goes through LoadFile and Parse; if that fails it caches a
 * renamed copy of Fallback, so the caller still gets a definition. Parse is lenient: a bad value
 * or unknown key is logged and leaves the default standing, while broken JSON or a root that is
 * not an object fails the file. The directory is shared state too, and changing it leaves presets
 * already cached as they were.
 */
#include "platform/particles/ParticlePresets.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string_view>

#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/render/TextLayout.h"

namespace gb {

namespace {

// Worked out on first use: an executable at /opt/game/bin/app gives
// /opt/game/bin/assets/particles, whatever the working directory. If the link cannot be read, the
// path is relative to the working directory. Returned by reference so SetDirectory can overwrite
// it.
std::string& DirectoryStorage() {
    static std::string dir = [] {
        char buf[4096];
        const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
        if (n > 0) {
            std::string exe(buf, static_cast<size_t>(n));
            const size_t slash = exe.rfind('/');
            if (slash != std::string::npos) return exe.substr(0, slash) + "/assets/particles";
        }
        return std::string("assets/particles");
    }();
    return dir;
}

std::map<std::string, std::unique_ptr<ParticleSystemDef>>& Cache() {
    static std::map<std::string, std::unique_ptr<ParticleSystemDef>> cache;
    return cache;
}

// Collects the problems of one file and reads typed values, keeping the
// default on anything unexpected.
class Reader {
public:
    Reader(std::string fileName, std::vector<std::string>* problems)
        : fileName_(std::move(fileName)), problems_(problems) {}

    // An empty key marks a problem with the file as a whole. The line goes to the log in any case
    // and to the caller's list if there is one.
    void Problem(const std::string& key, const std::string& what) {
        const std::string line = key.empty() ? what : key + ": " + what;
        Log::Warning("Particle preset ", fileName_, ": ", line);
        if (problems_) problems_->push_back(line);
    }

    void Number(const Json& v, const std::string& key, float* out) {
        if (v.is_number()) *out = v.get<float>();
        else Problem(key, "expected a number");
    }
    // Judges the JSON type, not the value: 12 is accepted, while 12.0 is refused and the default
    // stays.
    void Integer(const Json& v, const std::string& key, int* out) {
        if (v.is_number_integer()) *out = v.get<int>();
        else Problem(key, "expected a whole number");
    }
    void Flag(const Json& v, const std::string& key, bool* out) {
        if (v.is_boolean()) *out = v.get<bool>();
        else Problem(key, "expected true or false");
    }
    // Either 3 or [2, 5] will do. The order of the two numbers is not checked here.
    void Range(const Json& v, const std::string& key, ParticleRange* out) {
        if (v.is_number()) {
            *out = ParticleRange(v.get<float>());
        } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
            *out = ParticleRange(v[0].get<float>(), v[1].get<float>());
        } else {
            Problem(key, "expected a number or [min, max]");
        }
    }
    bool ColorValue(const Json& v, const std::string& key, Color* out) {
        Color c;
        if (v.is_string() && TextLayout::ParseColor(v.get<std::string>(), &c)) {
            *out = c;
            return true;
        }
        Problem(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    template <class E, size_t N>
    void Word(const Json& v, const std::string& key, const std::pair<const char*, E> (&words)[N], E* out) {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            for (const auto& w : words) {
                if (s == w.first) {
                    *out = w.second;
                    return;
                }
            }
        }
        // Reached for a non-string as well as for an unmatched word. The message lists the table
        // in order, as in "alpha, additive".
        std::string allowed;
        for (const auto& w : words) allowed += std::string(allowed.empty() ? "" : ", ") + w.first;
        Problem(key, "expected one of " + allowed);
    }

    // Reads a whole key list or none of it. Keys are collected in a local array, and one bad entry
    // returns before the caller's array and count are touched, so the two stay in step. readValue
    // fills in the part beside the time and must report its own problem before returning false.
    template <class Key, class Read>
    void Keys(const Json& v, const std::string& key, std::array<Key, ParticleSystemDef::kMaxKeys>* keys, int* count,
              Read readValue) {
        if (!v.is_array() || v.empty() || v.size() > ParticleSystemDef::kMaxKeys) {
            Problem(key, "expected one to three keys");
            return;
        }
        std::array<Key, ParticleSystemDef::kMaxKeys> read{};
        for (size_t i = 0; i < v.size(); ++i) {
            const Json& k = v[i];
            const std::string where = key + "[" + std::to_string(i) + "]";
            if (!k.is_object() || !k.contains("time") || !k["time"].is_number()) {
                Problem(where, "expected {\"time\": 0..1, ...}");
                return;
            }
            // A time of 1.5 becomes 1 without a report. Keys stay in file order; nothing here
            // sorts them.
            read[i].time = std::clamp(k["time"].get<float>(), 0.0f, 1.0f);
            if (!readValue(k, where, &read[i])) return;
        }
        *keys = read;
        *count = static_cast<int>(v.size());
    }

private:
    std::string fileName_;
    std::vector<std::string>* problems_;
};

// Spellings accepted in the files, matched exactly by Word, case included. A new enum value needs
// a row here before a preset can name it.
constexpr std::pair<const char*, ParticleEmitShape> kEmitShapes[] = {
    {"point", ParticleEmitShape::Point}, {"circle", ParticleEmitShape::Circle}, {"cone", ParticleEmitShape::Cone}};
constexpr std::pair<const char*, ParticleShape> kShapes[] = {
    {"circle", ParticleShape::Circle}, {"glow", ParticleShape::Glow}, {"spark", ParticleShape::Spark},
    {"square", ParticleShape::Square}, {"star", ParticleShape::Star}, {"ring", ParticleShape::Ring}};
constexpr std::pair<const char*, BlendMode> kBlends[] = {{"alpha", BlendMode::Alpha},
                                                         {"additive", BlendMode::Additive}};
constexpr std::pair<const char*, ParticleSpace> kSpaces[] = {{"world", ParticleSpace::World},
                                                             {"local", ParticleSpace::Local}};

std::string StemOf(const std::string& fileName) {
    std::string stem = std::filesystem::path(fileName).stem().string();
    return stem.empty() ? fileName : stem;
}

}  // namespace

// Builds the result in a local definition and moves it to `out` at the end, so `out` is untouched
// when this returns false. True means the text was a JSON object, not that it was free of
// problems; pass `problems` to learn of those.
bool ParticlePresets::Parse(const std::string& fileName, const std::string& text, ParticleSystemDef* out,
                            std::vector<std::string>* problems) {
    Reader r(fileName, problems);
    Json j;
    try {
        j = Json::parse(text);
    } catch (const std::exception& e) {
        r.Problem("", std::string("not valid JSON (") + e.what() + ")");
        return false;
    }
    if (!j.is_object()) {
        r.Problem("", "expected a JSON object");
        return false;
    }

    ParticleSystemDef def;
    def.name = StemOf(fileName);
    // Walks the keys in the file rather than the known fields, so a misspelt key is reported and a
    // missing one keeps its default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "duration") r.Number(v, key, &def.duration);
        else if (key == "looping") r.Flag(v, key, &def.looping);
        else if (key == "playOnEnable") r.Flag(v, key, &def.playOnEnable);
        else if (key == "unscaledTime") r.Flag(v, key, &def.unscaledTime);
        else if (key == "maxParticles") r.Integer(v, key, &def.maxParticles);
        else if (key == "burstCount") r.Range(v, key, &def.burstCount);
        else if (key == "rateOverTime") r.Number(v, key, &def.rateOverTime);
        else if (key == "startLifetime") r.Range(v, key, &def.startLifetime);
        else if (key == "startSpeed") r.Range(v, key, &def.startSpeed);
        else if (key == "startSize") r.Range(v, key, &def.startSize);
        else if (key == "startRotation") r.Range(v, key, &def.startRotation);
        else if (key == "angularVelocity") r.Range(v, key, &def.angularVelocity);
        else if (key == "startColor") {
            // One colour, or two to pick between.
            if (v.is_string()) {
                if (r.ColorValue(v, key, &def.startColorA)) def.startColorB = def.startColorA;
            } else if (v.is_array() && (v.size() == 1 || v.size() == 2)) {
                Color a, b;
                // With a one-entry array the last element is also the first, so both colours come
                // out equal. Neither is stored unless both parse.
                if (r.ColorValue(v[0], key, &a) && r.ColorValue(v[v.size() - 1], key, &b)) {
                    def.startColorA = a;
                    def.startColorB = b;
                }
            } else {
                r.Problem(key, "expected a colour or two");
            }
        } else if (key == "emitShape") r.Word(v, key, kEmitShapes, &def.emitShape);
        else if (key == "radius") r.Number(v, key, &def.radius);
        else if (key == "emitFromEdge") r.Flag(v, key, &def.emitFromEdge);
        else if (key == "direction") r.Number(v, key, &def.direction);
        else if (key == "angle") r.Number(v, key, &def.angle);
        else if (key == "gravityModifier") r.Number(v, key, &def.gravityModifier);
        else if (key == "drag") r.Number(v, key, &def.drag);
        else if (key == "colorOverLifetime") {
            r.Keys(v, key, &def.colorKeys, &def.colorKeyCount,
                   [&](const Json& k, const std::string& where, ParticleColorKey* out) {
                       if (!k.contains("color")) {
                           r.Problem(where, "expected a colour \"color\"");
                           return false;
                       }
                       return r.ColorValue(k["color"], where + ".color", &out->color);
                   });
        } else if (key == "sizeOverLifetime") {
            r.Keys(v, key, &def.sizeKeys, &def.sizeKeyCount,
                   [&](const Json& k, const std::string& where, ParticleSizeKey* out) {
                       if (k.contains("value") && k["value"].is_number()) {
                           out->value = k["value"].get<float>();
                           return true;
                       }
                       r.Problem(where, "expected a number \"value\"");
                       return false;
                   });
        } else if (key == "shape") r.Word(v, key, kShapes, &def.shape);
        else if (key == "streak") r.Number(v, key, &def.streak);
        else if (key == "aspect") r.Number(v, key, &def.aspect);
        else if (key == "blend") r.Word(v, key, kBlends, &def.blend);
        else if (key == "space") r.Word(v, key, kSpaces, &def.space);
        else if (key == "sortingOrder") r.Integer(v, key, &def.sortingOrder);
        else r.Problem(key, "unknown key");
    }
    // A false result adds a problem line, yet the load still succeeds with the corrected
    // definition.
    if (!def.Sanitize()) r.Problem("", "values out of range were corrected");
    *out = std::move(def);
    return true;
}

// The path goes to Parse as the file name, so it shows in the logged problems and its stem becomes
// the preset's name.
bool ParticlePresets::LoadFile(const std::string& path, ParticleSystemDef* out, std::vector<std::string>* problems) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Particle preset not found: ", path);
        if (problems) problems->push_back("cannot read " + path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(path, text.str(), out, problems);
}

// Built in code so it needs no file, and not passed through Sanitize, so edits must keep the
// values in range by hand. The first colour key keeps its default and the second, at time 1, has
// alpha 0.
const ParticleSystemDef& ParticlePresets::Fallback() {
    static const ParticleSystemDef fallback = [] {
        ParticleSystemDef d;
        d.name = "fallback";
        d.duration = 0.4f;
        d.burstCount = ParticleRange(6.0f);
        d.startLifetime = ParticleRange(0.25f, 0.4f);
        d.startSpeed = ParticleRange(1.0f, 2.0f);
        d.startSize = ParticleRange(0.12f);
        d.colorKeys[1] = {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)};
        d.colorKeyCount = 2;
        d.shape = ParticleShape::Glow;
        return d;
    }();
    return fallback;
}

// The file is read on the first request for a name, so that call waits for the disk. The reference
// holds until ClearCache, as adding later entries does not move the definition.
const ParticleSystemDef& ParticlePresets::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return *it->second;
    auto def = std::make_unique<ParticleSystemDef>();
    if (!LoadFile(DirectoryStorage() + "/" + name + ".json", def.get())) {
        // Cached too, so the error is logged once per name.
        *def = Fallback();
        def->name = name;
    }
    return *cache.emplace(name, std::move(def)).first->second;
}

// Asks the disk and not the cache. With the error_code overload a missing directory gives false
// instead of an exception.
bool ParticlePresets::Exists(const std::string& name) {
    std::error_code ec;
    return std::filesystem::is_regular_file(DirectoryStorage() + "/" + name + ".json", ec);
}

std::vector<std::string> ParticlePresets::Names() {
    std::vector<std::string> names;
    std::error_code ec;
    // A directory that cannot be opened gives an empty list; subdirectories are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(DirectoryStorage(), ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json")
            names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Call ClearCache as well if presets already loaded should come from the new directory.
void ParticlePresets::SetDirectory(const std::string& directory) { DirectoryStorage() = directory; }

const std::string& ParticlePresets::Directory() { return DirectoryStorage(); }

// Destroys the definitions, so references obtained from Get must be dropped first; later calls
// read the files again.
void ParticlePresets::ClearCache() { Cache().clear(); }

}  // namespace gb
