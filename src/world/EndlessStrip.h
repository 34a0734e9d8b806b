// The tile move shared by every endless background strip: when the camera
// comes within `viewZone` of the outermost tile on either side, the tile at
// the far end is moved round to the near end, so a few tiles cover an
// endless level. At most one tile moves per direction per call.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace gb {

class EndlessStrip {
public:
    /// Moves at most one tile to each end of `layers` (world positions).
    /// `leftIndex` and `rightIndex` name the outermost tiles and are updated
    /// when a tile moves; out-of-range values are reset to the whole strip.
    /// Moved tiles land at height `h`, depth 0, `bgSize` beyond the old end.
    /// Returns the number of tiles moved (0 to 2). A destroyed tile stops the
    /// strip (nothing moves) rather than reading through a dead handle.
    static int MoveTiles(const std::vector<Handle<GameObject>>& layers, float cameraX, float bgSize, float viewZone,
                         float h, int32_t& leftIndex, int32_t& rightIndex);

    /// Lays `layers` out left to right, `bgSize` apart and centred on
    /// `centreX`, at height `h`; the indices become 0 and count - 1.
    static void LayOut(const std::vector<Handle<GameObject>>& layers, float centreX, float bgSize, float h,
                       int32_t& leftIndex, int32_t& rightIndex);
};

}  // namespace gb
