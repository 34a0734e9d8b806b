// The hero projectile: flies in straight legs driven by tweens and checks its
// distance to the camera after every leg, explodes on enemies and on the
// ground, can pierce, and can bounce once off the ground.
#pragma once

#include <functional>
#include <glm/glm.hpp>

#include "heroes/BulletControl.h"
#include "platform/scene/Object.h"

namespace gb {

class BaseCharacterController;
class GameObject;
class ObjectTemplate;

class BulletPlayer : public BulletControl {
public:
    /// Vertical distance from the camera beyond which an angled flight ends,
    /// world units.
    static constexpr float kAngledWindow = 6.0f;
    /// Horizontal distance from the camera beyond which an angled flight ends
    /// whatever its height, world units: a shot that barely climbs would
    /// otherwise never leave its vertical window.
    static constexpr float kAngledHorizontalLimit = 20.0f;
    /// World y of an own explosion set off on an enemy (ground level).
    static constexpr float kBoombY = -0.78f;

    /// Length of one MoveX/MoveY leg, world units.
    float distance = 3.0f;
    /// Seconds per leg.
    float timeMove = 1.0f;
    /// Bounces off the ground instead of exploding; enemies do not stop it.
    bool canBound = false;
    /// Direction of the flight after a bounce: the flight mirrored vertically,
    /// world units per leg.
    glm::vec2 dirTemp{0.0f};
    /// Flight angle given to Move(sign, angle), degrees.
    float angle = 0.0f;
    /// Has bounced already.
    bool isGrounded = false;
    /// Its own explosion; when null the shared hero explosion is used (not owned).
    const ObjectTemplate* boomb = nullptr;
    /// Survives hits (pierces) instead of ending at the first one.
    bool canTrigger = false;
    /// Has already exploded on an enemy.
    bool isTrigger = false;
    /// The hero that fired it; given to the damage controller of its own explosion.
    Handle<BaseCharacterController> characterController;

    /// Horizontal flight: legs of `distance` towards the sign of `sign`, while
    /// the projectile stays within `maxDistane` of the camera's x.
    void MoveX(float sign, float maxDistane);
    /// One vertical leg of `distance` towards the sign of `sign`, then
    /// `callback`. The projectile stays out.
    void MoveY(float sign, std::function<void()> callback);
    /// Angled flight: legs of one world unit at `angle` degrees, mirrored
    /// horizontally by `sign`, while within kAngledWindow of the camera's y.
    void Move(float sign, float angle);
    /// Flight along `dir` per leg; the first check uses `maxDistane`, the later
    /// ones kAngledWindow.
    void Move(glm::vec2 dir, float maxDistane);
    /// Stops the flight, clears the hit and bounce flags, back to the pool.
    void Recycle();

    /// Points the damage controller of `object` (or of its first child that
    /// has one) at `attacker`. Nothing when `object` is null or has none.
    static void SetDamageSource(GameObject* object, const Handle<BaseCharacterController>& attacker);
    /// On the layer named "Enemy" or "Boss".
    static bool OnEnemyLayer(const GameObject& object);

protected:
    void OnTriggerEntered(Collider& other) override;
    void OnDisabled() override;

    /// Stops every tween of the projectile.
    void StopMoving();

private:
    void LegX(float offset, float maxDistane);
    void LegAlong(glm::vec3 offset, float maxDistane);
    void Bounce();
    void ResetFlags();

    /// The flying leg's offset and the window it may continue in.
    glm::vec3 legOffset_{0.0f};
    float legWindow_ = 0.0f;
};

}  // namespace gb
