// A look an enemy's skeleton can be drawn with. The normal look draws the
// skeleton as authored; the hit-flash look lays a bright additive copy of the
// same triangles over it, so a hit reads at once without recolouring the rig.
#pragma once

#include <string>

#include "platform/system/Geometry.h"
#include "platform/system/Json.h"

namespace gb {

struct EnemyShader {
    /// Name for logs and tuning files ("normal", "hitFlash").
    std::string name = "normal";
    /// Colour of the additive overlay as "#RRGGBB[AA]"; an alpha of 0 (or an
    /// empty text) draws no overlay.
    std::string overlay;

    /// The overlay colour; transparent for none or unreadable text (logged).
    Color OverlayColor() const;

    GB_JSON_RECORD(EnemyShader, name, overlay)
};

}  // namespace gb
