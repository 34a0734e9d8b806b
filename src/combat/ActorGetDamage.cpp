#include "combat/ActorGetDamage.h"

#include "combat/DamageControllerBase.h"
#include "heroes/BaseCharacterController.h"

namespace gb {

DamageAttack ActorGetDamage::GetDamage(DamageControllerBase* control) {
    if (!control) return DamageAttack{};
    BaseCharacterController* attacker = control->characterController.Get();
    // A bullet may outlive the hero that fired it; it then hurts nobody.
    if (!attacker) return DamageAttack{};
    DamageAttack record = attacker->GetDamageAttack(0.0f);
    record.characterController = attacker;
    return record;
}

}  // namespace gb
