// An endless strip of equal tiles that also drifts by a fraction of the
// camera's horizontal movement: a parallax layer that never runs out. With
// `speedMove` 0.9 the strip keeps up with nine tenths of the camera's travel,
// so it reads as far away.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace gb {

class ParaModel : public Behaviour {
public:
    /// The tiles, in left-to-right order (set by whoever builds the strip).
    std::vector<Handle<GameObject>> layers;
    /// Tile width; before the first frame it becomes the width of the first
    /// tile's sprite bounds (12.8 when that tile draws no sprite).
    float bgSize = 12.8f;
    /// How close (in x) the camera may come to the outermost tile's centre
    /// before a tile is moved.
    float viewZone = 10.0f;
    /// World height at which moved tiles are placed: the first tile's y.
    float posY = 0.0f;
    int32_t leftIndex = 0;
    int32_t rightIndex = 0;
    /// The camera to follow; the main camera's object when left empty.
    Handle<GameObject> cameraFollow;
    /// Fraction of the camera's horizontal movement by which the whole strip drifts.
    float speedMove = 0.0f;
    /// Camera x at the previous frame.
    float lastCameraX = 0.0f;

protected:
    void OnStart() override;
    /// Late, so the camera has already moved this frame.
    void OnLateUpdate() override;
};

}  // namespace gb
