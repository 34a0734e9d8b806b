/*
 * Runs the chase-or-attack decision each frame and leaves the strike itself to the animation
 * callbacks. MovementAndAttack starts the attack animation and sets `isAttacking`; the two named
 * events then begin and end the hit, and the completion callback clears the flag so that the next
 * decision can be made. When the death animation completes, the same callback starts the fade-out.
 */
#include "enemies/EnemyCloseFight.h"

#include "combat/DamageControllerBase.h"
#include "heroes/EffectSkill.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/animation/SkeletonAnimation.h"

namespace gb {

void EnemyCloseFight::OnUpdate() { MovementAndAttack(); }

glm::vec3 EnemyCloseFight::CallSkillPosition() const {
    if (GameObject* anchor = posCallSkill.Get()) return anchor->transform().position();
    return transform().position();
}

void EnemyCloseFight::State_Event(TrackEntry&, const AnimationEvent& e) {
    // A dying enemy never strikes.
    if (isDead) return;
    const std::string& name = e.name();
    if (name == eventAtt1) {
        if (!isUseEffect) {
            // Effect strikes leave entry 0 alone, so both events check `isUseEffect` before
            // touching it.
            SetTriggerAtt(0, true);
            return;
        }
        GameObject* effect = ObjectPool::Get().Spawn(effectSkill, CallSkillPosition(), transform().localRotation);
        if (!effect) return;
        if (EffectSkill* skill = effect->GetComponent<EffectSkill>()) skill->Spawn();
        if (auto* damage = effect->GetComponentInChildren<DamageControllerBase>(true)) damage->characterController = this;
    } else if (name == eventAtt2) {
        if (!isUseEffect) SetTriggerAtt(0, false);
    }
}

void EnemyCloseFight::State_Complete(TrackEntry& trackEntry) {
    const std::string& name = trackEntry.animationName();
    if (name == aniAtt && !isDead) {
        // Straight on the skeleton: `currentAnimation` keeps naming the attack.
        if (SkeletonAnimation* skeleton = ani.Get()) skeleton->SetAnimation(0, aniNormal, true);
        // Until this is cleared, MovementAndAttack returns at once and the enemy stays put.
        isAttacking = false;
    } else if (name == aniDie) {
        EnemyDie();
    }
}

}  // namespace gb
