// A homing missile's steering: each frame it picks the nearest ordinary
// enemy, else a boss, else circles near the hero, turns smoothly towards the
// target and flies along its own up axis. It has no lifetime of its own; the
// projectile part on the same object ends it on a hit or on the ground.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "core/OverridableBehaviour.h"
#include "platform/scene/GameObject.h"

namespace gb {

class BulletFollow : public OverridableBehaviour {
public:
    /// How far the search circle is swept, and which way (towards (1, 1)).
    static constexpr float kSearchSweep = 0.1f;
    /// Turn rate: the slerp factor per second of game time.
    static constexpr float kTurnRate = 3.0f;

    BulletFollow() : OverridableBehaviour(HooksOf<BulletFollow>()) {}

    /// What the missile steers to.
    Handle<GameObject> target;
    /// Search radius for targets, world units.
    float radius = 5.0f;
    /// Flight speed, world units per second.
    float speedMove = 6.0f;
    /// Offset added to the target's position.
    glm::vec3 randPos{0.0f};
    /// Offsets around the hero used when there is nothing to hit.
    std::array<glm::vec3, 6> pos{glm::vec3(-4, 0, 0), glm::vec3(-3, 0, 0), glm::vec3(-1, 0, 0),
                                 glm::vec3(1, 0, 0),  glm::vec3(2, 0, 0),  glm::vec3(5, 0, 0)};
    /// Layers of ordinary enemies.
    uint32_t LayerEnemy = 0;
    /// Layers of bosses.
    uint32_t LayerBoss = 0;
    /// Homing is active.
    bool canMove = false;
    /// The hero to circle when nothing is in range; the firing hero sets it.
    /// When empty, the active object tagged "Player" is used.
    Handle<GameObject> player;

    void UpdateMe() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    GameObject* FindFirst(uint32_t layers) const;
    /// Keeps the current target while it is alive and active, else takes `found`.
    void KeepOrTake(GameObject* found);
    GameObject* Hero();
};

}  // namespace gb
