/*
 * Answers the animation events with an aimed shot or a ground smash, and ends either attack when
 * its animation completes. The smash leaves attack raised until FireAimedShot resets it.
 */
#include "enemies/Boss4.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"

namespace gb {

void Boss4::OnBossEvent(const std::string& eventName, const std::string& playing) {
    if (eventName != eventAtt1) return;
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
                // Takes x from the hit box and y from the boss: a box at (7, 3) and a boss at (4,
                // 0) give (7, 0, 0).
                const glm::vec3 at(box->transform().position().x, transform().position().y, 0.0f);
                ObjectPool::Get().Spawn(effectSkill, at, transform().localRotation);
            }
    }
}

void Boss4::OnBossComplete(const std::string& name) {
    if (name == aniAtt) {
        SetAnimation(aniNormal, true);
        isAttacking = false;
    } else if (name == aniSkill1) {
        // No event closes the smash box, so it stays open until here.
        SetTriggerAtt(0, false);
        ReturnToIdle();
        isAttacking = false;
        canUsingSkill = false;
    }
}

}  // namespace gb
