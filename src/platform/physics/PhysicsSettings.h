// World gravity as a setting readable without the physics world (ballistic
// aiming needs it in places that never step physics).
#pragma once

#include <glm/glm.hpp>

namespace gb {

/// The world gravity in world units per second squared; the physics world
/// reads and writes this one value.
inline glm::vec2& WorldGravity() {
    static glm::vec2 gravity{0.0f, -9.81f};
    return gravity;
}

}  // namespace gb
