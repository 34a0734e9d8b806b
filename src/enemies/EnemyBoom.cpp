/*
 * Drives a bomber, walking or hopping, from its approach to its blast. Touching the hero and
 * landing from a drop both set isDead and play aniAtt once; State_Complete turns the end of that
 * animation into Explode, while the end of aniDie leads to the ordinary EnemyDie. A hop takes two
 * steps: the timer in OnUpdate starts aniRun, and that animation's eventJump event then calls
 * Jump.
 */
#include "enemies/EnemyBoom.h"

#include <any>

#include "combat/DamageControllerBase.h"
#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "enemies/EnemyHooks.h"
#include "world/TemplateControl.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Time.h"

namespace gb {

void EnemyBoom::OnEnabled() {
    EnemyControl::OnEnabled();
    cantMove = false;
    timerJump = 0.0f;
    // A reused bomber has to touch land or another enemy again before its first hop.
    grounded_ = false;
}

void EnemyBoom::OnStart() {
    EnemyControl::OnStart();
    SetAnimation(isFly ? aniRun : aniNormal, true);
}

void EnemyBoom::Init(int level, EnemyType type) {
    EnemyControl::Init(level, type);
    // Replaces the looping aniNormal on which the base Init ends.
    SetAnimation(aniRun, true);
    cantMove = false;
}

void EnemyBoom::OnUpdate() {
    if (isDead || !canStart || isMoveUpToDown || cantMove) return;
    if (!canJump) {
        RunToPlayer(kRunValue, false);
        Move();
        return;
    }
    timerJump += Time::DeltaTime();
    if (timerJump >= timeJump) {
        timerJump = 0.0f;
        // Without a call to Move this only turns the bomber towards a hero farther off than
        // offsetXAtt; the hop does the travelling.
        RunToPlayer(kRunValue, false);
        SetAnimation(aniRun);
    }
}

void EnemyBoom::OnLanded() {
    // Where it lands it can no longer be hurt: the fuse is lit.
    isDead = true;
    cantMove = true;
    SetAnimation(aniAtt, false);
}

void EnemyBoom::OnContactEntered(Collider& other) {
    EnemyControl::OnContactEntered(other);
    const std::string& tag = other.gameObject().tag;
    if (tag == Config::TAG_LAND || tag == Config::TAG_ENEMY) grounded_ = true;
}

void EnemyBoom::Jump() {
    Body* body = rib ? rib : GetComponent<Body>();
    // Hops push off the ground: one started in the air would add to the
    // last, and a bomber whose hop outlasts its timeJump climbs for ever.
    if (!body || !grounded_) return;
    grounded_ = false;
    const bool heroOnLeft = HeroX() <= transform().position().x;
    body->AddImpulse((heroOnLeft ? velocityLeft : velocityRight) * moveSpeed2);
}

void EnemyBoom::OnTriggerEntered(Collider& other) {
    // Answers only to the hero's attacks (TAG_PLAYER_ATT); the touch of the hero itself is handled
    // below.
    AttackTrigger(other);
    if (other.gameObject().tag == Config::TAG_PLAYER && !isDead) {
        isDead = true;
        cantMove = true;
        SetAnimation(aniAtt, false);
    }
}

void EnemyBoom::State_Event(TrackEntry&, const AnimationEvent& e) {
    if (canJump && e.name() == eventJump) Jump();
}

void EnemyBoom::State_Complete(TrackEntry& trackEntry) {
    const std::string& name = trackEntry.animationName();
    if (name == aniDie) {
        EnemyDie();
    } else if (name == aniAtt) {
        Explode();
    } else if (canJump && name == aniRun && !isDead) {
        // Back to idle until the timer starts the next hop.
        SetAnimation(aniNormal, true);
    }
}

void EnemyBoom::Explode() {
    PlayClip(TypeClip::enemyBomb);
    const TemplateControl* templates = GameManager::Ins ? GameManager::Ins->effectTemplates.Get() : nullptr;
    if (templates && templates->explodeEnemy) {
        Transform* ground = EnemyHooks::parentGround ? EnemyHooks::parentGround() : nullptr;
        const glm::vec3 at = transform().position() + glm::vec3(0.0f, kBlastHeight, 0.0f);
        if (GameObject* blast = ObjectPool::Get().Spawn(templates->explodeEnemy, at, glm::quat(1, 0, 0, 0), ground))
            if (auto* damage = blast->GetComponentInChildren<DamageControllerBase>(true))
                damage->characterController = this;
    }
    // Pays no experience but still posts SpawnWave, and does so before recycling the object that
    // the event points to.
    PostGone(false);
    ObjectPool::Get().Recycle(&gameObject());
}

}  // namespace gb
