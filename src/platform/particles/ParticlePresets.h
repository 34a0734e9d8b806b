// Particle presets: ParticleSystemDef records read from
// `<directory>/<name>.json` (assets/particles/ by default), loaded on first use
// and cached. Keys are the field names of ParticleSystemDef; a missing key
// keeps its default. Ranges are a number or [min, max]; colours "#RRGGBB[AA]".
//
//   { "duration": 0.35, "burstCount": [10, 14], "startLifetime": [0.15, 0.3],
//     "startSpeed": [5, 9], "startSize": [0.05, 0.09], "startColor": ["#ffffff", "#ffe070"],
//     "emitShape": "cone", "direction": 90, "angle": 70, "drag": 4,
//     "colorOverLifetime": [ {"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ff602000"} ],
//     "sizeOverLifetime":  [ {"time": 0, "value": 1}, {"time": 1, "value": 0.4} ],
//     "shape": "spark", "streak": 0.03, "blend": "additive", "space": "world" }
//
// Enumerations are written as words: emitShape "point" | "circle" | "cone";
// shape "circle" | "glow" | "spark" | "square" | "star" | "ring";
// blend "alpha" | "additive"; space "world" | "local".
// A bad key or value is reported and keeps the default; a preset that
// cannot be read at all is replaced by the fallback (a small white puff).
#pragma once

#include <string>
#include <vector>

#include "platform/particles/ParticleSystemDef.h"

namespace gb {

class ParticlePresets {
public:
    /// The preset `name`, loaded on first use. An unreadable or missing file
    /// logs an error once and gives the fallback (named `name`); never fails.
    static const ParticleSystemDef& Get(const std::string& name);
    /// True if `<directory>/<name>.json` exists.
    static bool Exists(const std::string& name);
    /// Stems of every preset file in the directory, sorted.
    static std::vector<std::string> Names();

    /// Reads a preset's text into `out` (starting from the defaults, `name`
    /// set from `fileName`'s stem). Every problem is logged and, when
    /// `problems` is given, listed there. False (out untouched) when the text
    /// is not a JSON object.
    static bool Parse(const std::string& fileName, const std::string& text, ParticleSystemDef* out,
                      std::vector<std::string>* problems = nullptr);
    /// Parse of a file on disk; false when it cannot be read.
    static bool LoadFile(const std::string& path, ParticleSystemDef* out, std::vector<std::string>* problems = nullptr);

    /// The definition used for presets that cannot be loaded.
    static const ParticleSystemDef& Fallback();

    /// Where Get looks. Defaults to "assets/particles" next to the executable.
    static void SetDirectory(const std::string& directory);
    static const std::string& Directory();
    /// Forgets every cached preset (systems already built keep their copies).
    static void ClearCache();
};

}  // namespace gb
