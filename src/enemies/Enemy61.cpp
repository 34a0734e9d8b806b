/*
 * Picks a strike, a leap or a run from the horizontal distance to the hero. Strike and leap set
 * isAttacking, which blocks further choices until their animation completes. Animation events in
 * between launch the leap and switch hit box 0.
 */
#include "enemies/Enemy61.h"

#include <cmath>

#include "data/Utils.h"
#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Time.h"

namespace gb {

void Enemy61::OnStart() {
    EnemyControl::OnStart();
    SetAnimation(aniNormal, true);
}

void Enemy61::OnUpdate() {
    if (!isDamage && !isDead) MovementAndAttack();
}

void Enemy61::MovementAndAttack() {
    if (isAttacking) return;
    const float d = std::abs(transform().position().x - HeroX());
    if (d < offsetXAtt) {
        // Tested first, so a strike wins where the two ranges overlap. With offsetXAtt 2 and
        // offsetX2 6, it strikes below 2, leaps between 4 and 6, and runs at 3 or at 7.
        Attack();
    } else if (offsetX2 - kLeapBandWidth < d && d < offsetX2) {
        JumpToPlayer();
    } else {
        SetAnimation(aniRun, true);
        RunToPlayer(kRunValue, false);
        Move();
    }
}

void Enemy61::FaceHero() { FlipCharacter(!(transform().position().x > HeroX())); }

void Enemy61::Attack() {
    FaceHero();
    // Counted from the start of the previous strike. Until the time is up the enemy stays in
    // place, still turning to the hero.
    if (Time::GameTime() >= timerAttack + timeAttack) {
        timerAttack = Time::GameTime();
        SetAnimation(aniAttack2);
        isAttacking = true;
    }
}

void Enemy61::JumpToPlayer() {
    FaceHero();
    isAttacking = true;
    SetAnimation(aniAtt);
}

void Enemy61::State_Event(TrackEntry&, const AnimationEvent& e) {
    // Events still arriving after death must not launch a leap or reopen the hit box.
    if (isDead) return;
    const std::string& name = e.name();
    if (name == eventFly) {
        const float x = transform().position().x;
        const float heroX = HeroX();
        GameObject* hero = target.Get();
        // Without a hero the aim falls back to the jumper's own position.
        const glm::vec3 aim = hero ? hero->transform().position() : transform().position();
        // Lands short of the hero, on the jumper's own side.
        const float offset = heroX <= x ? kLeapShortOfHero : -kLeapShortOfHero;
        const glm::vec3 v = Utils::BallisticVel(aim, transform().position(), kLeapAngle, offset);
        // A NaN velocity never reaches the body, which keeps its current one; the hit box opens
        // either way.
        if (!std::isnan(v.x) && !std::isnan(v.y))
            if (Body* body = rib ? rib : GetComponent<Body>()) body->SetVelocity(glm::vec2(v.x, v.y));
        SetTriggerAtt(0, true);
    } else if (name == eventFly2 || name == eventAtt12) {
        SetTriggerAtt(0, false);
    } else if (name == eventAtt11) {
        SetTriggerAtt(0, true);
    }
}

void Enemy61::State_Complete(TrackEntry& trackEntry) {
    const std::string& name = trackEntry.animationName();
    // The isDead test keeps a late attack completion from replacing the death animation with the
    // idle one.
    if ((name == aniAttack2 || name == aniAtt) && !isDead) {
        isAttacking = false;
        SetAnimation(aniNormal, true);
    } else if (name == aniDie) {
        ObjectPool::Get().Recycle(&gameObject());
    }
}

}  // namespace gb
