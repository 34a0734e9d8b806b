/*
 * Puts a component's physics settings in front of a Box2D body. def_ keeps the settings and
 * native_ points to the Box2D body while there is one; most setters write to both, so values given
 * early are not lost. Enabling registers the component with PhysicsWorld, and disabling,
 * destroying or destructing it unregisters it. Angles are in degrees on this side and in radians
 * in Box2D.
 */
#include "platform/physics/Body.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/system/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace gb {

namespace {
b2Body* Native(void* p) { return static_cast<b2Body*>(p); }
constexpr float kRadToDeg = 57.29577951308232f;

// A NaN or infinite value would spread through the whole simulation.
bool Finite(const Body& body, const char* what, glm::vec2 v) {
    if (std::isfinite(v.x) && std::isfinite(v.y)) return true;
    Log::Warning("Body on ", body.gameObject().name, ": ", what, " (", v.x, ", ", v.y, ") ignored");
    return false;
}
}  // namespace

// May run after OnDisabled or OnDestroyed has already unregistered this body, so UnregisterBody
// has to accept repeated calls.
Body::~Body() { PhysicsWorld::UnregisterBody(this); }

void Body::OnEnabled() { PhysicsWorld::RegisterBody(this); }
void Body::OnDisabled() { PhysicsWorld::UnregisterBody(this); }
void Body::OnDestroyed() { PhysicsWorld::UnregisterBody(this); }

// Without a native body this is the stored velocity, the one simulation would start from; with
// one, it is the live value, which def_ does not follow.
glm::vec2 Body::velocity() const {
    if (!native_) return def_.velocity;
    const b2Vec2 v = Native(native_)->GetLinearVelocity();
    return {v.x, v.y};
}

void Body::SetVelocity(const glm::vec2& velocity) {
    // Checked before either copy is written, so a bad value reaches neither def_ nor Box2D.
    if (!Finite(*this, "velocity", velocity)) return;
    def_.velocity = velocity;
    if (native_) Native(native_)->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Body::angularVelocity() const {
    return native_ ? Native(native_)->GetAngularVelocity() * kRadToDeg : 0.0f;
}

// Unlike the linear velocity this is not stored, so a call without a native body has no effect.
void Body::SetAngularVelocity(float degreesPerSecond) {
    if (native_ && std::isfinite(degreesPerSecond)) Native(native_)->SetAngularVelocity(degreesPerSecond / kRadToDeg);
}

void Body::AddImpulse(const glm::vec2& impulse) {
    // Kinematic bodies do not react to impulses in Box2D; returning here keeps the stored velocity
    // from changing either.
    if (def_.kinematic || !Finite(*this, "impulse", impulse)) return;
    if (native_) {
        // The last argument wakes the body; Box2D would otherwise ignore an impulse on a sleeping
        // one.
        Native(native_)->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    } else {
        // Not in a world yet (spawned this frame, or no world at all): the
        // impulse still counts once the body starts simulating.
        def_.velocity += impulse / def_.mass;
    }
}

void Body::AddForce(const glm::vec2& force) {
    // A force needs a time step to become velocity, so without a native body it is dropped, where
    // an impulse would be stored.
    if (def_.kinematic || !native_ || !Finite(*this, "force", force)) return;
    Native(native_)->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Body::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    if (native_) {
        Native(native_)->SetGravityScale(scale);
        // A sleeping body is not integrated, so without this a new gravity scale would show only
        // once something else woke it.
        Native(native_)->SetAwake(true);
    }
}

void Body::SetLinearDamping(float damping) {
    def_.linearDamping = damping;
    if (native_) Native(native_)->SetLinearDamping(damping);
}

void Body::SetAngularDamping(float damping) {
    def_.angularDamping = damping;
    if (native_) Native(native_)->SetAngularDamping(damping);
}

void Body::SetKinematic(bool kinematic) {
    if (def_.kinematic == kinematic) return;
    def_.kinematic = kinematic;
    if (!native_) return;
    b2Body* b = Native(native_);
    // SetType recomputes the mass data from the fixtures, which can alter the linear velocity if
    // the centre of mass shifts. Both velocities are therefore saved and written back.
    const b2Vec2 v = b->GetLinearVelocity();
    const float w = b->GetAngularVelocity();
    b->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    b->SetLinearVelocity(v);
    b->SetAngularVelocity(w);
    b->SetAwake(true);
    // Comes after SetType, which replaces the mass with one computed from the fixtures.
    PhysicsWorld::ApplyMass(*this);
}

void Body::SetFixedRotation(bool fixed) {
    def_.fixedRotation = fixed;
    if (!native_) return;
    Native(native_)->SetFixedRotation(fixed);
    // Box2D recomputes the mass data when this flag changes, so the configured mass has to be
    // applied again.
    PhysicsWorld::ApplyMass(*this);
}

void Body::SetMass(float mass) {
    // The negated comparison rejects NaN as well as zero and negative values; infinity needs the
    // second test. The previous mass stays in force.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Body on ", gameObject().name, ": mass ", mass, " ignored (must be above 0)");
        return;
    }
    def_.mass = mass;
    if (native_) PhysicsWorld::ApplyMass(*this);
}

void Body::SetSimulated(bool simulated) {
    def_.simulated = simulated;
    if (native_) PhysicsWorld::ApplySimulated(*this);
}

// False without a native body, so it does not tell an awake body from one that is not in a world.
bool Body::isSleeping() const { return native_ && !Native(native_)->IsAwake(); }

void Body::WakeUp() {
    if (native_) Native(native_)->SetAwake(true);
}

}  // namespace gb
