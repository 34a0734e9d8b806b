// An endless strip of equal tiles (the object's children): when the followed
// camera nears either end, the tile at the far end is moved to the near end.
// The strip itself stays where it is put (a Paralax on the camera may move
// it); SetBG switches every tile to another look at once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "world/TileMaterial.h"

namespace gb::paralax {

class ParaModel : public Behaviour {
public:
    /// The tiles: the object's children in child order, taken before the first frame.
    std::vector<Handle<GameObject>> layers;
    /// Width of one tile, in world units.
    float bgSize = 12.8f;
    /// How close (in x) the camera may come to the outermost tile's centre
    /// before a tile is moved. Keep it under (tiles - 1) x bgSize / 2.
    float viewZone = 10.0f;
    /// Indices into `layers` of the leftmost and rightmost tiles.
    int32_t leftIndex = 0;
    int32_t rightIndex = 0;
    /// The camera to follow; the main camera's object when left empty.
    Handle<GameObject> cameraFollow;
    /// Alternative looks of the tiles; SetBG picks one.
    std::vector<TileMaterial> materialBG;
    /// Height of the strip in look 0 (every other look puts it at 0).
    float offsetY = 0.0f;

    /// Gives every tile the look `materialBG[index]` and puts the strip at
    /// `offsetY` (index 0) or 0 (any other). An index with no look is
    /// logged and changes nothing.
    void SetBG(int index);
    /// Lays the tiles out side by side centred on `x`, for a camera that has
    /// jumped further than one tile per frame can follow (a level restart).
    void Recenter(float x);

protected:
    void OnStart() override;
    /// Late, so the camera and the Paralax have moved this frame.
    void OnLateUpdate() override;

private:
    void CollectTiles();
};

}  // namespace gb::paralax
