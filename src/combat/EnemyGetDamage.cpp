/*
 * Turns the attacker's own record into one that can hurt, whatever the attacker set.
 */
#include "combat/EnemyGetDamage.h"

#include "combat/DamageControllerBase.h"
#include "heroes/BaseCharacterController.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"

namespace gb {

DamageAttack EnemyGetDamage::GetDamage(DamageControllerBase* control) {
    BaseCharacterController* attacker = control ? control->characterController.Get() : nullptr;
    if (!attacker) {
        Log::Warning("Enemy hit without an attacker on ",
                     control ? control->gameObject().name : std::string("(no hit component)"));
        // A default record has canHurt false and zero damage, so the victim loses no hit points.
        return DamageAttack{};
    }
    DamageAttack record = attacker->GetDamageAttack(0.0f);
    record.canHurt = true;
    return record;
}

}  // namespace gb
