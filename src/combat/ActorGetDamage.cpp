#include "combat/ActorGetDamage.h"

#include "combat/CombatHooks.h"
#include "combat/DamageControllerBase.h"

namespace gb {

DamageAttack ActorGetDamage::GetDamage(DamageControllerBase* control) {
    if (!control || !CombatHooks::attackRecord) return DamageAttack{};
    std::optional<DamageAttack> record = CombatHooks::attackRecord(control->characterController);
    // A bullet may outlive the hero that fired it; it then hurts nobody.
    if (!record) return DamageAttack{};
    record->characterController = control->characterController;
    return *record;
}

}  // namespace gb
