/*
 * Strikes on one animation event, with an aimed shot or a ground smash, and ends each attack when
 * its animation completes.
 */
#include "enemies/Boss4.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"

namespace gb {

void Boss4::State_Event(TrackEntry& trackEntry, const AnimationEvent& e) {
    if (isDead || e.name() != eventAtt1) return;
    const std::string& playing = trackEntry.animationName();
    if (playing == aniAtt) {
        FireAimedShot(bullet, offsetTarget);
    } else if (playing == aniSkill1) {
        PlayClip(TypeClip::boss4Skill);
        attack = attackTemp * kSmashAttackFactor;
        SetTriggerAtt(0, true);
        Shake(kShakeHeavy);
        // The eruption under the smash only shows where the hit box strikes.
        if (effectSkill && !triggerAtt.empty())
            if (const GameObject* box = triggerAtt[0].Get()) {
                // The eruption takes x from the hit box and height from the boss: a box at (4,
                // 1.5) over a boss at height 0 puts it at (4, 0).
                const glm::vec3 at(box->transform().position().x, transform().position().y, 0.0f);
                ObjectPool::Get().Spawn(effectSkill, at, transform().localRotation);
            }
    }
}

void Boss4::State_Complete(TrackEntry& trackEntry) {
    const std::string& name = trackEntry.animationName();
    if (name == aniDie) {
        EnemyDie();
        return;
    }
    if (isDead) return;
    if (name == aniAtt) {
        SetAnimation(aniNormal, true);
        isAttacking = false;
    } else if (name == aniSkill1) {
        // The smash box opened at eventAtt1 stays open until here, since State_Event ignores other
        // events.
        SetTriggerAtt(0, false);
        ReturnToIdle();
        isAttacking = false;
        canUsingSkill = false;
    }
}

}  // namespace gb
