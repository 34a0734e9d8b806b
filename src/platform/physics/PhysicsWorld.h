// The 2D physics world: one simulation that the engine steps at the fixed
// physics step. Each step it
//   1. takes over what code and tweens did to transforms since the last step
//      (moved objects are teleported, changed layers and shapes rebuilt),
//   2. steps the simulation,
//   3. writes moving bodies back to their transforms,
//   4. tells behaviours about trigger enters/exits and contact starts, in a
//      fixed order (by collider creation), after the simulation has finished.
// Handlers may destroy or deactivate objects, switch colliders or spawn new
// objects; what they change takes effect at the next step.
//
// Trigger rules. A pair in which at least one collider is a trigger reports
// OnTriggerEntered/OnTriggerExited to both sides: to every active, enabled
// behaviour on each collider's own object and on the object of its body. An
// enter is delivered only if both colliders are still in the world when its
// turn comes; once it started, both sides hear it. When a collider leaves the
// world while overlapping (switched off, object deactivated or destroyed),
// both sides' remaining listeners hear the exit at that moment — or, if that
// happens inside a notification handler, right after the handler's batch.
// Triggers work between any two bodies of which at least one moves: dynamic,
// kinematic and static colliders alike.
//
// Queries see colliders where the last step left them (plus colliders added
// since, which are built on demand).
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/physics/Layers.h"

namespace gb {

class Body;
class Collider;

/// The first thing a cast met.
struct CastHit {
    /// What was hit; null when nothing was.
    Collider* collider = nullptr;
    /// Contact point in world units.
    glm::vec2 point{0.0f};
    /// Surface normal at the point, pointing back at the caster. For a cast
    /// that starts inside a collider, the reverse of the cast direction.
    glm::vec2 normal{0.0f};
    /// How far the caster travelled before touching (0 when it started inside).
    float distance = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

/// One collider piece in world space, for debug drawing.
struct ColliderOutline {
    const Collider* collider = nullptr;
    bool isTrigger = false;
    /// A circle (centre and radius) rather than a polygon (points).
    bool isCircle = false;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    /// Corners in counter-clockwise order.
    glm::vec2 points[8];
    int pointCount = 0;
};

struct PhysicsWorldDef {
    /// Solver iterations per step; more is stiffer and slower.
    int velocityIterations = 8;
    int positionIterations = 3;
    /// Bodies at rest stop costing time until something touches or moves them.
    bool allowSleep = true;
    /// Moving bodies are swept against the ground between steps, so none
    /// passes through a thin wall however fast it goes.
    bool continuous = true;
};

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(const PhysicsWorldDef& def = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The live world. Precondition: one exists.
    static PhysicsWorld& Get();
    /// The live world, or null.
    static PhysicsWorld* Current();

    /// One fixed step of `dt` seconds (called by the engine).
    void OnPhysicsStep(float dt) override;
    /// Takes over moved transforms, new colliders and changed layers now
    /// instead of at the next step (before queries that must see them).
    void SyncTransforms();
    /// Makes room for this many colliders (and as many contacts) in the
    /// world and its per-step bookkeeping, so that a scene whose pools fill
    /// up later never allocates while it plays. Call it while building the
    /// scene: forces added before it are dropped. Room also grows on its own
    /// as colliders come.
    void Reserve(int colliders);

    /// World gravity in world units per second squared (the shared setting
    /// of platform/physics/PhysicsSettings.h); a change applies at the next step.
    static glm::vec2 gravity();
    static void SetGravity(glm::vec2 gravity);

    // Collision matrix and ignored pairs. These are project settings: they
    // hold for every world and apply at the next step.

    /// Stops (or restarts) collisions and trigger overlaps between two layers.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    /// True when the two layers do not touch.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Every layer collides with every layer again (tests use it).
    static void ResetCollisionMatrix();
    /// Stops (or restarts) collisions and trigger overlaps between two
    /// colliders, whatever their layers. Forgotten when either is destroyed.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool IsCollisionIgnored(const Collider& a, const Collider& b);

    // Queries. A layer mask has bit i set for layer i; triggers count unless
    // `includeTriggers` is false. Colliders that are switched off, on
    // inactive or destroyed objects, or on bodies that are not simulated are
    // never found.

    /// Sweeps a circle of `radius` from `origin` along `direction` (any
    /// length; normalised) for `distance` world units; the first collider met.
    CastHit CircleCast(glm::vec2 origin, float radius, glm::vec2 direction, float distance,
                       uint32_t layerMask = Layers::kAllLayers, bool includeTriggers = true);
    /// A ray from `origin` along `direction` for `distance` world units.
    CastHit Raycast(glm::vec2 origin, glm::vec2 direction, float distance, uint32_t layerMask = Layers::kAllLayers,
                    bool includeTriggers = true);
    /// The earliest-created collider overlapping a box of `size` centred at
    /// `center`, turned by `angleDegrees` counter-clockwise; null if none.
    Collider* OverlapBox(glm::vec2 center, glm::vec2 size, float angleDegrees, uint32_t layerMask = Layers::kAllLayers,
                         bool includeTriggers = true);
    /// Every collider overlapping the box, appended to `out` in creation
    /// order; returns how many were appended.
    int OverlapBoxAll(glm::vec2 center, glm::vec2 size, float angleDegrees, std::vector<Collider*>& out,
                      uint32_t layerMask = Layers::kAllLayers, bool includeTriggers = true);
    /// The earliest-created collider overlapping a circle; null if none.
    Collider* OverlapCircle(glm::vec2 center, float radius, uint32_t layerMask = Layers::kAllLayers,
                            bool includeTriggers = true);
    int OverlapCircleAll(glm::vec2 center, float radius, std::vector<Collider*>& out,
                         uint32_t layerMask = Layers::kAllLayers, bool includeTriggers = true);
    /// The earliest-created collider containing `point`; null if none.
    Collider* OverlapPoint(glm::vec2 point, uint32_t layerMask = Layers::kAllLayers, bool includeTriggers = true);

    /// Calls `visit` for every piece of every collider in the world.
    void ForEachOutline(const std::function<void(const ColliderOutline&)>& visit) const;

    /// Number of bodies and colliders taking part (for tests and tools).
    static int BodyCount();
    static int ColliderCount();

private:
    friend class Body;
    friend class Collider;
    struct Impl;

    // Component side: called from the components' hooks.
    static void RegisterBody(Body* body);
    static void UnregisterBody(Body* body);
    static void RegisterCollider(Collider* collider);
    /// Takes the collider out of the world. A trigger that was only switched
    /// off keeps its shapes, parked, so switching it on again re-pairs nothing.
    static void UnregisterCollider(Collider* collider, bool switchedOff = false);
    static void ForgetIgnoredPairs(Collider* collider);
    static void ApplyMass(Body& body);
    static void ApplySimulated(Body& body);


    PhysicsWorldDef def_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gb
