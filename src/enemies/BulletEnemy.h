// The enemies' projectile. A straight bullet flies in horizontal steps while
// it stays near the camera; an aimed one repeats one step along a direction
// while it stays within the camera's vertical band; an arcing one is thrown
// by its physics body and ends only on contact. Touching the ground ends any
// of them; touching the hero plays the bullet's sound and ends it, leaving
// its impact effect.
#pragma once

#include <glm/glm.hpp>

#include "core/EnumControl.h"
#include "heroes/BulletControl.h"
#include "platform/scene/Tween.h"

namespace gb {

class ObjectTemplate;

class BulletEnemy : public BulletControl {
public:
    /// A straight bullet is recycled once a step ends farther than this from
    /// the camera's x, world units.
    static constexpr float kStraightCameraBand = 10.0f;
    /// An aimed bullet is recycled once a step ends farther than this from
    /// the camera's y, world units.
    static constexpr float kAimedCameraBand = 6.0f;

    /// Length of one straight step, world units.
    float distance = 3.0f;
    /// Seconds of one straight step; for an aimed bullet, its speed in world
    /// units per second.
    float timeMove = 1.0f;
    /// Declared; not read.
    glm::vec2 dirTemp{0.0f, 0.0f};
    float angle = 0.0f;
    /// Leave `effect` where the bullet ends after hitting the hero.
    bool usingEffect = false;
    /// Impact effect; not owned.
    const ObjectTemplate* effect = nullptr;
    /// Sound played when the bullet hits the hero.
    TypeClip typeClip = TypeClip::enemyHurt;

    /// Straight flight: steps of `distance` to the right (`sign` ≥ 0) or left.
    void Move(int sign);
    /// Aimed flight: steps of (dir.x × sign, dir.y) at `timeMove` units per second.
    void Move(int sign, glm::vec2 dir);
    /// Stops the flight, leaves the impact effect if any, back to the pool.
    void Recycle();

protected:
    void OnTriggerEntered(Collider& other) override;
    void OnDisabled() override;

private:
    Tween flight_;
    // The aimed step being flown, kept here so that the repeat callback
    // captures only the bullet (small enough to need no heap).
    int aimedSign_ = 1;
    glm::vec2 aimedDir_{0.0f, 0.0f};
};

}  // namespace gb
