/*
 * Turns the strike events of the playing animation into a melee box that opens and closes, or into
 * a thrown blade. Going back to idle is left to Boss1's OnBossComplete.
 */
#include "enemies/Boss2.h"

#include "heroes/EffectSkill.h"
#include "platform/scene/GameObject.h"

namespace gb {

void Boss2::OnBossEvent(const std::string& name, const std::string& playing) {
    if (name == eventAtt1 && playing == aniAtt) {
        attack = attackTemp;
        SetTriggerAtt(0, true);
        PlayClip(TypeClip::boss2Atk);
    } else if (name == eventAtt1 && playing == aniSkill1) {
        PlayClip(TypeClip::boss2Skill);
        // Stays raised until the next normal strike restores it: 10, 30, then 10.
        attack = attackTemp * kSkillAttackFactor;
        GameObject* effect = SpawnEffect(CallSkillPosition());
        if (!effect) return;
        if (EffectSkill* blade = effect->GetComponent<EffectSkill>()) {
            blade->Spawn(transform());
            blade->MovementEnemy(transform());
        }
        BindDamage(*effect);
    } else if (name == eventAtt2) {
        SetTriggerAtt(0, false);
    }
}

}  // namespace gb
