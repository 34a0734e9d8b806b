// The hero's pickup sensor: every frame it looks for one pickup overlapping a
// box around this object and collects it, at most one per frame.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "core/OverridableBehaviour.h"

namespace gb {

class CollisionWithItem : public OverridableBehaviour {
public:
    CollisionWithItem() : OverridableBehaviour(HooksOf<CollisionWithItem>()) {}

    /// Width and height of the pickup box, world units, centred on this object.
    glm::vec2 sizeBox{1.0f, 1.0f};
    /// Layers the pickups are on.
    uint32_t layerItem = 0;

    void UpdateMe() override;
};

}  // namespace gb
