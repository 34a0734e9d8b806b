// The inside of PhysicsWorld, shared by the files that make it up:
// PhysicsWorld.cpp (the world's life, registration, the collision matrix),
// PhysicsSync.cpp (components to the simulation and back), PhysicsPairs.cpp
// (filtering, the held trigger and contact pairs and their notifications) and
// PhysicsQueries.cpp (casts and overlaps). Box2D's link-time replacements are
// in Box2DReplacements.cpp. Nothing outside these files includes this one.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Object.h"

namespace gb {
namespace physics_internal {

// Shapes thinner than this cannot be simulated; they are left out until
// they grow (a pop-in tween starts at scale 0).
inline constexpr float kMinExtent = b2_linearSlop;

/// Project-wide physics settings and the components taking part. They live
/// outside any world so components can come and go while none exists.
struct Registry {
    std::vector<Body*> bodies;
    std::vector<Collider*> colliders;
    /// Switched-off triggers that keep their shapes in the world (parked):
    /// not taking part, but switching one on again costs no new pairing.
    std::vector<Collider*> parked;
    /// Bit j of entry i: layer i touches layer j.
    std::array<uint32_t, Layers::kCount> collide;
    std::unordered_set<uint64_t> ignoredPairs;
    bool structureDirty = true;  // a body or collider came or went
    bool bodiesChanged = true;   // colliders must look for their body again
    bool filterDirty = false;    // the collision matrix changed

    Registry() {
        collide.fill(Layers::kAllLayers);
        bodies.reserve(256);
        colliders.reserve(512);
    }
};

/// The one registry of the process.
inline Registry& Reg() {
    static Registry registry;
    return registry;
}

/// The live world, or null.
inline PhysicsWorld* g_world = nullptr;

inline uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

inline bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }
inline int EffectiveLayer(int layer) { return ValidLayer(layer) ? layer : 0; }

inline Collider* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }
inline b2Body* NativeBody(void* p) { return static_cast<b2Body*>(p); }
inline b2Fixture* NativeFixture(void* p) { return static_cast<b2Fixture*>(p); }

inline bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Placement of a 2D shape: columns (a[0], a[1]) and (a[2], a[3]) are the
/// images of the local x and y axes, (a[4], a[5]) the translation.
struct Affine {
    float a[6] = {1, 0, 0, 1, 0, 0};
    glm::vec2 Apply(glm::vec2 p) const { return {a[0] * p.x + a[2] * p.y + a[4], a[1] * p.x + a[3] * p.y + a[5]}; }
    float Det() const { return a[0] * a[3] - a[2] * a[1]; }
    float MaxScale() const {
        return std::max(std::sqrt(a[0] * a[0] + a[1] * a[1]), std::sqrt(a[2] * a[2] + a[3] * a[3]));
    }
};

/// A world matrix split into what the simulation can hold (position and a
/// turn about the view axis) and the rest (scale, mirroring), which is baked
/// into the shapes. The turn is read from the local y axis so that the
/// characters' half turn about the vertical axis becomes a mirror in x.
struct Pose2D {
    b2Vec2 position;
    float angle = 0.0f;
    Affine residual;
};

enum class Note { TriggerEnter, TriggerExit, ContactEnter };

}  // namespace physics_internal

struct PhysicsWorld::Impl final : public b2ContactFilter, public b2QueryCallback {
    /// Two colliders, the one created first in `a`.
    struct Pair {
        uint64_t key;
        Collider* a;
        Collider* b;
        bool operator<(const Pair& o) const { return key < o.key; }
    };
    struct Pending {
        Handle<Collider> a;
        Handle<Collider> b;
    };

    explicit Impl(const PhysicsWorldDef& d) : def(d), world(b2Vec2(WorldGravity().x, WorldGravity().y)) {
        gravity = WorldGravity();
        world.SetContactFilter(this);
        world.SetAllowSleeping(def.allowSleep);
        world.SetContinuousPhysics(def.continuous);
        for (auto* v : {&inside, &touching, &scratchTriggers, &scratchSolids, &kept}) v->reserve(256);
        for (auto* v : {&exits, &enters, &starts, &deferredExits}) v->reserve(128);
        found.reserve(64);
        points.reserve(16);
        hull.reserve(32);
        hits.reserve(32);
    }

    PhysicsWorldDef def;
    b2World world;
    glm::vec2 gravity{0.0f};
    std::vector<Pair> inside;    // trigger overlaps whose enter was delivered
    std::vector<Pair> touching;  // solid contacts whose start was delivered
    std::vector<Pair> scratchTriggers, scratchSolids, kept;
    std::vector<Pending> exits, enters, starts, deferredExits;
    std::vector<b2Fixture*> found;
    std::vector<glm::vec2> points, hull;
    std::vector<Collider*> hits;
    bool delivering = false;

    // --- filtering and pairs (PhysicsPairs.cpp) ----------------------------------

    static bool Touches(const Collider* a, const Collider* b);

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;

    /// Collects what a box query of the world finds (PhysicsQueries.cpp).
    bool ReportFixture(b2Fixture* fixture) override;

    /// In the world with a shape, switched on, on an active object that is
    /// not being destroyed, and on a simulated body.
    static bool Live(const Collider* c) {
        return c->registryIndex_ >= 0 && !c->fixtures_.empty() && c->isActiveAndEnabled() &&
               (!c->body_ || c->body_->def_.simulated);
    }

    /// Re-checks the collider's contacts at the next step. Its body is woken:
    /// a resting body would otherwise keep stale contacts.
    static void Refilter(Collider* c);
    /// Takes a collider off the parked list; false if it was not on it
    /// (PhysicsWorld.cpp, with the registration).
    static bool Unpark(Collider* c);

    static bool Overlap(const b2Fixture* fa, const b2Fixture* fb);
    static bool AnyOverlap(const Collider* a, const Collider* b);
    static Pair MakePair(Collider* a, Collider* b);

    // --- bodies (PhysicsSync.cpp) ------------------------------------------------

    void CreateBodyNative(Body* b);
    void DestroyBodyNative(Body* b);
    static void SetResidual(Body* b, const physics_internal::Pose2D& pose);
    void SyncBody(Body* b);
    void WriteBack();
    static void ApplyMass(Body& body);

    // --- colliders (PhysicsSync.cpp) ---------------------------------------------

    void DestroyFixtures(Collider* c);
    void DestroyColliderNative(Collider* c);
    static Body* FindBody(const Collider* c);
    void SyncCollider(Collider* c);
    void Rebuild(Collider* c, b2Body* target, const physics_internal::Affine& placement);

    /// Builds the convex hull of `points` as one or more pieces of at most
    /// the simulation's corner limit.
    void AddPolygon(Collider* c, b2Body* target, b2FixtureDef& fd, bool report);
    void Sync();

    // --- overlaps and notifications (PhysicsPairs.cpp) ---------------------------

    /// Grows the per-step lists ahead of need, so that steps in a settled
    /// scene never allocate.
    void Reserve(size_t colliders);
    void CollectPairs();

    /// Splits `held` against `now` (both sorted): pairs only in `held` go to
    /// `gone`, pairs only in `now` to `added`; `held` keeps the common ones.
    void Diff(std::vector<Pair>& held, const std::vector<Pair>& now, std::vector<Pending>* gone, std::vector<Pending>& added);
    void Deliver();
    void FlushDeferredExits();

    /// Takes a collider out of the held pairs; its trigger partners hear the
    /// exit now, or after the running batch of notifications.
    void ForgetPairsOf(Collider* c);
    void NotifyPair(physics_internal::Note note, const Pending& e);

    /// Tells the listeners of `self` (its object, and its body's object when
    /// that is another one) about `other`.
    static void NotifySide(physics_internal::Note note, const Handle<Collider>& self, const Handle<Collider>& other);
    static void NotifyObject(physics_internal::Note note, const Handle<GameObject>& object, const Handle<Collider>& other);

    /// Makes the components forget the engine objects of the current world
    /// (before that world frees them, or another takes over; PhysicsWorld.cpp).
    static void DetachComponents();

    // --- queries (PhysicsQueries.cpp) --------------------------------------------

    static bool Accept(const Collider* c, uint32_t mask, bool includeTriggers);
    void Gather(const b2AABB& box);

    /// Colliders overlapping `shape` (in world space), in creation order.
    int OverlapShape(const b2Shape& shape, std::vector<Collider*>& out, uint32_t mask, bool includeTriggers);
    Collider* FirstOverlap(const b2Shape& shape, uint32_t mask, bool includeTriggers);
    static bool Better(float distance, const Collider* c, const CastHit& best);
};

}  // namespace gb
