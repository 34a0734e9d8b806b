// One look of a background tile: the sprite it shows and the tint laid over
// it. A strip keeps several (day and dusk, noon and night …) and switches all
// of its tiles to one of them at once.
#pragma once

#include <string>

#include "platform/system/Geometry.h"

namespace gb {

struct TileMaterial {
    /// Sprite name; empty keeps whatever sprite the tile already shows.
    std::string sprite;
    /// Multiplied with the sprite's colours.
    Color tint = Color::White();
};

}  // namespace gb
