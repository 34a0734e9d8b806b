// The authored description of one stage's backdrop, read from
// assets/backgrounds/stage<N>.json: its layers from the sky down to the
// ground, each with one material per look, and an ambient particle preset
// per look. StageBackdrop builds the scene objects from it.
//
//   { "name": "forest", "looks": ["day", "dusk"], "smooth": 120, "viewZone": 10,
//     "layers": [
//       { "name": "Sky", "type": "strip", "depth": 1, "tiles": 3, "sortingOrder": -1000,
//         "materials": [ { "sprite": "bg1_sky_day" }, { "sprite": "bg1_sky_dusk", "tint": "#FFFFFF" } ] },
//       { "name": "Clouds", "type": "drift", "speedMove": 0.92, "y": 0, ... } ],
//     "ambient": [ { "preset": "leaves", "y": 3.2 }, { "preset": "fireflies", "y": 0.5 } ] }
//
// "strip" layers are moved by the camera's Paralax by their depth (0 stays
// in the world, 1 rides with the camera) and always sit at height 0: their
// sprites carry the height. "drift" layers drift by speedMove of the camera's
// travel at height y. Ambient presets are ParticleSystemDef files in
// assets/backgrounds/particles/.
#pragma once

#include <string>
#include <vector>

#include "platform/system/Json.h"
#include "world/TileMaterial.h"

namespace gb {

class Storage;

struct BackdropMaterialDef {
    std::string sprite;
    /// "#RRGGBB" or "#RRGGBBAA".
    std::string tint = "#FFFFFFFF";

    GB_JSON_RECORD(BackdropMaterialDef, sprite, tint)
};

struct BackdropLayerDef {
    std::string name;
    /// "strip" (depth parallax) or "drift" (drifting strip).
    std::string type = "strip";
    /// Strip layers: parallax factor; 0 world-fixed, 1 rides with the camera.
    float depth = 0.0f;
    /// Drift layers: fraction of the camera's travel the strip drifts by.
    float speedMove = 0.0f;
    /// Drift layers: world height of the tiles.
    float y = 0.0f;
    int tiles = 3;
    /// World-layer sorting order; backdrops stay well below the characters' 0.
    int sortingOrder = -1000;
    /// One per look, in look order.
    std::vector<BackdropMaterialDef> materials;

    GB_JSON_RECORD(BackdropLayerDef, name, type, depth, speedMove, y, tiles, sortingOrder, materials)
};

struct BackdropAmbientDef {
    /// Preset stem in assets/backgrounds/particles/; empty for none.
    std::string preset;
    /// World height of the emitter, which rides along with the camera's x.
    float y = 2.0f;
    /// Seconds simulated at build time so the air is not empty at the start.
    float prewarm = 4.0f;

    GB_JSON_RECORD(BackdropAmbientDef, preset, y, prewarm)
};

struct BackdropLayout {
    static constexpr int kStageCount = 4;
    static constexpr int kLookCount = 2;

    std::string name;
    std::vector<std::string> looks;
    /// The camera Paralax's smoothing rate, per second.
    float smooth = 120.0f;
    float viewZone = 10.0f;
    /// Width of one strip tile, world units.
    float tileSize = 12.8f;
    std::vector<BackdropLayerDef> layers;
    /// One per look.
    std::vector<BackdropAmbientDef> ambient;

    GB_JSON_RECORD(BackdropLayout, name, looks, smooth, viewZone, tileSize, layers, ambient)

    /// Reads "backgrounds/stage<stage + 1>.json". False, with the reason
    /// logged, when it is missing or malformed; `out` is then untouched.
    static bool Load(const Storage& storage, int stage, BackdropLayout& out);
    /// Problems that would make the backdrop look wrong (fewer looks than
    /// kLookCount, a layer without a material per look, an unknown type, a
    /// bad tint); empty when the layout is sound.
    std::vector<std::string> Check() const;
    /// "#RRGGBB[AA]" to a colour; false (and white) for anything else.
    static bool ParseTint(const std::string& text, Color& out);
    /// A material of the layout as the strips use it (a bad tint reads white).
    static TileMaterial ToMaterial(const BackdropMaterialDef& def);
};

}  // namespace gb
