/*
 * Fetches the attacker's record through the CombatHooks function and forces it to hurt, or logs a
 * warning and returns a default record.
 */
#include "combat/EnemyGetDamage.h"

#include "combat/CombatHooks.h"
#include "combat/DamageControllerBase.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"

namespace gb {

DamageAttack EnemyGetDamage::GetDamage(DamageControllerBase* control) {
    std::optional<DamageAttack> record;
    if (control && CombatHooks::attackRecord) record = CombatHooks::attackRecord(control->characterController);
    // Empty after a null control, an unset hook or an attacker that is gone.
    if (!record) {
        Log::Warning("Enemy hit without an attacker on ",
                     control ? control->gameObject().name : std::string("(no hit component)"));
        return DamageAttack{};
    }
    record->canHurt = true;
    return *record;
}

}  // namespace gb
