// A simulated 2D body. Colliders on the body's object and on its descendants
// (down to the next object with a body of its own) move with it. The body
// follows its transform when code or a tween moves the object, and writes
// the simulated position and spin back to the transform after each step.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace gb {

class PhysicsWorld;

/// Settings of a new Body; every field has a working default.
struct BodyDef {
    /// Moved only by its velocity and by code; forces, impulses and gravity
    /// do not act on it, and it pushes dynamic bodies without being pushed.
    bool kinematic = false;
    /// Multiplier of the world gravity for this body (0 floats, 2 falls twice as fast).
    float gravityScale = 1.0f;
    /// Linear drag, per second: velocity shrinks by 1 / (1 + dt · drag) each step.
    float linearDamping = 0.0f;
    /// Angular drag, per second.
    float angularDamping = 0.05f;
    /// The body never spins (characters stay upright).
    bool fixedRotation = false;
    /// Mass in kilograms, however large its colliders are. Must be above 0.
    float mass = 1.0f;
    /// Takes part in the simulation; a body that is not simulated neither
    /// moves nor touches anything, and its colliders report nothing.
    bool simulated = true;
    /// Initial velocity, world units per second.
    glm::vec2 velocity{0.0f};
};

class Body final : public Component {
public:
    Body() = default;
    explicit Body(const BodyDef& def) : def_(def) {}
    ~Body() override;

    /// Velocity in world units per second.
    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& velocity);
    /// Spin in degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Changes the velocity at once by impulse / mass (newton-seconds).
    /// Ignored by kinematic bodies.
    void AddImpulse(const glm::vec2& impulse);
    /// Pushes with `force` (newtons) during the next physics step only.
    /// Ignored by kinematic bodies.
    void AddForce(const glm::vec2& force);

    float gravityScale() const { return def_.gravityScale; }
    void SetGravityScale(float scale);
    /// The game's "drag": linear damping per second.
    float linearDamping() const { return def_.linearDamping; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return def_.angularDamping; }
    void SetAngularDamping(float damping);
    bool isKinematic() const { return def_.kinematic; }
    /// Switches between kinematic and dynamic. The velocity is kept.
    void SetKinematic(bool kinematic);
    bool fixedRotation() const { return def_.fixedRotation; }
    void SetFixedRotation(bool fixed);
    /// Mass in kilograms.
    float mass() const { return def_.mass; }
    /// Values of 0 or below are logged and ignored.
    void SetMass(float mass);
    bool simulated() const { return def_.simulated; }
    void SetSimulated(bool simulated);
    /// True while the simulation lets the body rest (no motion, no cost).
    bool isSleeping() const;
    /// Wakes a resting body.
    void WakeUp();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend class PhysicsWorld;

    BodyDef def_;
    // Engine-side state, owned by the physics world: its body (opaque here so
    // that no physics-engine type leaks into game code), the pose it last
    // agreed with the transform, and its place in the world's list.
    void* native_ = nullptr;
    glm::vec3 syncedPosition_{0.0f};
    float syncedAngle_ = 0.0f;  // radians
    glm::vec2 residual_[2]{{1, 0}, {0, 1}};  // scale/mirror left once the rotation is taken out
    uint32_t residualVersion_ = 1;  // bumped when the residual changes
    uint64_t syncedStamp_ = 0;      // transform stamp the world last agreed with (0: none)
    int registryIndex_ = -1;
    bool massDirty_ = true;
};

}  // namespace gb
