/*
 * Ties a collider's lifetime to the physics registry: enabling registers it, while disabling or
 * destroying takes it out. Trigger and material changes only raise the shape version, which the
 * world compares with the built one at its next sync. The serial given at construction keys the
 * ignored pairs.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace gb {

namespace {
uint32_t NextSerial() {
    static uint32_t next = 0;
    return ++next;
}
}  // namespace

Collider::Collider(ColliderShape shape, bool isTrigger, float friction, float bounciness)
    : shape_(shape), isTrigger_(isTrigger), friction_(friction), bounciness_(bounciness), serial_(NextSerial()) {
    // Switching a collider on and off must not allocate (pulsing hit boxes).
    fixtures_.reserve(1);
}

Collider::~Collider() {
    // After OnDestroyed both calls find nothing left and change nothing.
    PhysicsWorld::UnregisterCollider(this);
    PhysicsWorld::ForgetIgnoredPairs(this);
}

void Collider::OnEnabled() { PhysicsWorld::RegisterCollider(this); }
void Collider::OnDisabled() {
    // Only the collider was switched off: its object stays (a pulsing hit box).
    const bool switchedOff = !enabled() && gameObject().activeInHierarchy() && !gameObject().destroyRequested();
    // With the flag set, a trigger's fixtures stay parked in the world for cheap re-enabling;
    // otherwise they are destroyed.
    PhysicsWorld::UnregisterCollider(this, switchedOff);
}
void Collider::OnDestroyed() {
    PhysicsWorld::UnregisterCollider(this);
    PhysicsWorld::ForgetIgnoredPairs(this);
}

void Collider::SetTrigger(bool trigger) {
    // An equal value must not raise the version, which would rebuild the fixtures.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    MarkShapeChanged();
}

void Collider::SetFriction(float friction) {
    if (friction_ == friction) return;
    friction_ = friction;
    MarkShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    if (bounciness_ == bounciness) return;
    bounciness_ = bounciness;
    MarkShapeChanged();
}

Body* Collider::attachedBody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Body* b = t->gameObject().GetComponent<Body>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

}  // namespace gb
