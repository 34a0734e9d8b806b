/*
 * Runs a cycle of approach, leap and retreat, in which isAttacking suspends the update while the
 * animation drives the leap. One animation event applies the impulse and a later one clears the
 * flag; the next update then leaves the attack state. Retreat lasts until the hero is beyond
 * distanceBack.
 */
#include "enemies/Enemy11.h"

#include <cmath>

#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"

namespace gb {

namespace {

// A quaternion's y component is 0 unturned and ±1 for the flip.
constexpr float kTurnedEpsilon = 1e-4f;

}  // namespace

void Enemy11::Init(int level, EnemyType type) {
    EnemyControl::Init(level, type);
    SetAnimation(aniWalk, true);
}

void Enemy11::OnStart() {
    EnemyControl::OnStart();
    SetAnimation(aniRun, true);
}

void Enemy11::OnUpdate() {
    if (isDead || isAttacking) return;
    const float d = std::abs(transform().position().x - HeroX());
    switch (stateE) {
        case state::RunTo:
            if (d < offsetXAtt) {
                // The state is already Atk when the leap ends, so the first update after it goes
                // to the Atk case.
                stateE = state::Atk;
                Attack();
            } else {
                RunToPlayer(kRunValue, true);
                Move();
            }
            break;
        case state::Atk:
            // Runs once after the leap and cancels its leftover speed before the retreat.
            if (Body* body = rib ? rib : GetComponent<Body>()) body->SetVelocity(glm::vec2(0.0f));
            stateE = state::RunFar;
            break;
        case state::RunFar:
            if (d > distanceBack) {
                stateE = state::RunTo;
            } else {
                MoveFarPlayer();
                Move();
            }
            break;
    }
}

void Enemy11::Attack() {
    isAttacking = true;
    SetAnimation(aniAtt, false);
}

void Enemy11::State_Event(TrackEntry&, const AnimationEvent& e) {
    if (e.name() == eventJump) {
        // Facing is read from the rotation: a half turn about y makes the quaternion's y ±1, which
        // means facing right.
        const bool facingRight = std::abs(transform().localRotation.y) > kTurnedEpsilon;
        if (Body* body = rib ? rib : GetComponent<Body>()) body->AddImpulse(facingRight ? forceJump2 : forceJump1);
    } else if (e.name() == eventEndJump) {
        // This event, not the animation's completion, lets the update run again.
        isAttacking = false;
    }
}

void Enemy11::State_Complete(TrackEntry& trackEntry) {
    if (trackEntry.animationName() == aniDie) EnemyDie();
}

}  // namespace gb
