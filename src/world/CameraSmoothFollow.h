// A self-contained follower: put it on a camera (or any object) to trail a
// target object smoothly, with the followed point kept between two x limits.
// Each frame it steps 5 x the gap x frame time towards the target, clamps
// that point, and closes 30 % of the way to it (plus `offset`), so its lag
// depends on the frame rate.
#pragma once

#include <glm/glm.hpp>
#include <limits>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class CameraSmoothFollow : public Behaviour {
public:
    /// Object to follow; without it the component does nothing.
    Handle<GameObject> target;
    /// Horizontal limits of the followed point (world x); unlimited by default.
    float MaxLeftPos = std::numeric_limits<float>::lowest();
    float MaxRightPos = std::numeric_limits<float>::max();
    /// The point computed this frame.
    glm::vec3 targetPos{0.0f};
    /// Speed of this frame's approach (world units/second).
    float delta = 0.0f;
    /// Added to the followed point.
    glm::vec3 offset{0.0f, 0.13f, 0.0f};

protected:
    /// Late, so the target has already moved this frame.
    void OnLateUpdate() override;
};

}  // namespace gb
