#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>

#include "platform/physics/Box2DReplacements.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Engine.h"
#include "platform/system/Log.h"

// The world's life, the components' registration and the collision matrix.
// Keeping the simulation in step with the scene is PhysicsSync.cpp, the held
// pairs and their notifications PhysicsPairs.cpp, the queries
// PhysicsQueries.cpp (see PhysicsWorldImpl.h).

namespace gb {

using namespace physics_internal;

bool PhysicsWorld::Impl::Unpark(Collider* c) {
    std::vector<Collider*>& parked = Reg().parked;
    const int index = c->parkedIndex_;
    if (index < 0) return false;
    parked[index] = parked.back();
    parked[index]->parkedIndex_ = index;
    parked.pop_back();
    c->parkedIndex_ = -1;
    return true;
}

void PhysicsWorld::Impl::DetachComponents() {
    Registry& r = Reg();
    for (auto* list : {&r.colliders, &r.parked})
        for (Collider* c : *list) {
            c->touchingPairs_ = 0;  // the held lists go with the world
            c->fixtures_.clear();
            c->ownBody_ = nullptr;
            c->body_ = nullptr;
            c->bodyResolved_ = false;
            c->builtVersion_ = 0;
        }
    for (Body* b : r.bodies) {
        if (b->native_) {
            const b2Vec2 v = NativeBody(b->native_)->GetLinearVelocity();
            b->def_.velocity = {v.x, v.y};
        }
        b->native_ = nullptr;
    }
    r.structureDirty = true;
}

PhysicsWorld::PhysicsWorld(const PhysicsWorldDef& def) : def_(def), impl_(std::make_unique<Impl>(def)) {
    WarmBox2DMemory();
    if (g_world) {
        Log::Warning("Physics: a second physics world takes over from the first");
        Impl::DetachComponents();
    }
    g_world = this;
    FilterBroadPhase(&impl_->world.GetContactManager().m_broadPhase, impl_.get());
    Registry& r = Reg();
    for (Body* b : r.bodies) impl_->CreateBodyNative(b);
    for (Collider* c : r.colliders) c->bodyResolved_ = false;
    r.structureDirty = true;
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    StopFilteringBroadPhase(impl_.get());
    if (g_world == this) {
        // The components outlive the world.
        Impl::DetachComponents();
        g_world = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    assert(g_world && "no PhysicsWorld exists");
    return *g_world;
}

PhysicsWorld* PhysicsWorld::Current() { return g_world; }

glm::vec2 PhysicsWorld::gravity() { return WorldGravity(); }
void PhysicsWorld::SetGravity(glm::vec2 gravity) { WorldGravity() = gravity; }

void PhysicsWorld::OnPhysicsStep(float dt) {
    if (!(dt > 0.0f)) return;
    impl_->Sync();
    impl_->world.Step(dt, def_.velocityIterations, def_.positionIterations);
    impl_->WriteBack();
    impl_->CollectPairs();
    impl_->Deliver();
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::Reserve(int colliders) {
    if (colliders <= 0) return;
    impl_->Reserve(static_cast<size_t>(colliders));
    WarmIslandMemory(static_cast<size_t>(colliders));
    // The engine grows its proxy tree and its shape and contact pools only
    // as shapes and contacts appear, and never shrinks them: build and drop
    // that many shapes, each touching one other, so that hit boxes switched
    // on later reuse the room. The shapes sit far from any level.
    const b2Vec2 away(-1e5f, -1e5f);
    b2BodyDef bd;
    bd.position = away;
    b2Body* anchor = impl_->world.CreateBody(&bd);
    bd.type = b2_dynamicBody;
    b2Body* crowd = impl_->world.CreateBody(&bd);
    b2PolygonShape box;  // boxes are what most colliders are
    box.SetAsBox(0.1f, 0.1f);
    b2CircleShape circle;  // pickups are circles: their shapes and contacts come in sizes of their own
    circle.m_radius = 0.1f;
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = true;
    anchor->CreateFixture(&fd);
    for (int i = 0; i < colliders; ++i) crowd->CreateFixture(&fd);
    fd.shape = &circle;
    anchor->CreateFixture(&fd);
    for (int i = 0; i < std::max(1, colliders / 8); ++i) crowd->CreateFixture(&fd);
    impl_->world.Step(0.0f, 1, 1);  // makes the contacts without moving anything
    impl_->world.DestroyBody(crowd);
    impl_->world.DestroyBody(anchor);
}

// --- registration -----------------------------------------------------------

void PhysicsWorld::RegisterBody(Body* body) {
    Registry& r = Reg();
    if (body->registryIndex_ >= 0) return;
    body->registryIndex_ = static_cast<int>(r.bodies.size());
    r.bodies.push_back(body);
    r.bodiesChanged = r.structureDirty = true;
    if (g_world) g_world->impl_->CreateBodyNative(body);
}

void PhysicsWorld::UnregisterBody(Body* body) {
    Registry& r = Reg();
    const int index = body->registryIndex_;
    if (index < 0) return;
    if (g_world) g_world->impl_->DestroyBodyNative(body);
    r.bodies[index] = r.bodies.back();
    r.bodies[index]->registryIndex_ = index;
    r.bodies.pop_back();
    body->registryIndex_ = -1;
    r.bodiesChanged = r.structureDirty = true;
}

void PhysicsWorld::RegisterCollider(Collider* collider) {
    Registry& r = Reg();
    if (collider->registryIndex_ >= 0) return;
    if (Impl::Unpark(collider)) {
        // Its shapes are still in place: the sync checks that body and
        // placement did not change meanwhile, and a trigger that does not
        // move looks for its partners again.
        collider->freshThisStep_ = true;
    } else {
        collider->builtVersion_ = 0;
    }
    collider->bodyResolved_ = false;
    collider->registryIndex_ = static_cast<int>(r.colliders.size());
    r.colliders.push_back(collider);
    r.structureDirty = true;
}

void PhysicsWorld::UnregisterCollider(Collider* collider, bool switchedOff) {
    Registry& r = Reg();
    const int index = collider->registryIndex_;
    if (index < 0) {
        if (Impl::Unpark(collider) && g_world) g_world->impl_->DestroyColliderNative(collider);
        return;
    }
    r.colliders[index] = r.colliders.back();
    r.colliders[index]->registryIndex_ = index;
    r.colliders.pop_back();
    collider->registryIndex_ = -1;
    r.structureDirty = true;
    if (!g_world) return;
    // A trigger shape in the world touches nothing and costs a test per
    // overlapping neighbour and step; taking it out and back in costs a
    // search through every neighbour, which in a crowd is every enemy.
    bool park = switchedOff && !collider->fixtures_.empty();
    for (void* f : collider->fixtures_) park = park && NativeFixture(f)->IsSensor();
    if (park) {
        collider->parkedIndex_ = static_cast<int>(r.parked.size());
        r.parked.push_back(collider);
    } else {
        g_world->impl_->DestroyColliderNative(collider);
    }
    g_world->impl_->ForgetPairsOf(collider);
}

void PhysicsWorld::ForgetIgnoredPairs(Collider* collider) {
    auto& pairs = Reg().ignoredPairs;
    const uint64_t s = collider->serial_;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if ((*it >> 32) == s || (*it & 0xFFFFFFFFu) == s)
            it = pairs.erase(it);
        else
            ++it;
    }
}

void PhysicsWorld::ApplyMass(Body& body) { Impl::ApplyMass(body); }

void PhysicsWorld::ApplySimulated(Body& body) {
    if (body.native_) NativeBody(body.native_)->SetEnabled(body.def_.simulated);
}

int PhysicsWorld::BodyCount() { return static_cast<int>(Reg().bodies.size()); }
int PhysicsWorld::ColliderCount() { return static_cast<int>(Reg().colliders.size()); }

// --- collision matrix -------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Warning("Physics: IgnoreLayerCollision with layer ", layerA, " and ", layerB, " ignored (layers are 0 to 31)");
        return;
    }
    Registry& r = Reg();
    if (ignore) {
        r.collide[layerA] &= ~(1u << layerB);
        r.collide[layerB] &= ~(1u << layerA);
    } else {
        r.collide[layerA] |= 1u << layerB;
        r.collide[layerB] |= 1u << layerA;
    }
    r.filterDirty = r.structureDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return !(Reg().collide[layerA] & (1u << layerB));
}

void PhysicsWorld::ResetCollisionMatrix() {
    Registry& r = Reg();
    r.collide.fill(Layers::kAllLayers);
    r.filterDirty = r.structureDirty = true;
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    auto& pairs = Reg().ignoredPairs;
    const uint64_t key = PairKey(a.serial_, b.serial_);
    const bool changed = ignore ? pairs.insert(key).second : pairs.erase(key) > 0;
    if (!changed) return;
    // Existing contacts are re-checked and lost pairs found again at the next step.
    Impl::Refilter(&a);
    Impl::Refilter(&b);
}

bool PhysicsWorld::IsCollisionIgnored(const Collider& a, const Collider& b) {
    return Reg().ignoredPairs.count(PairKey(a.serial_, b.serial_)) > 0;
}

}  // namespace gb
