#include "combat/NormalDamage.h"

#include "combat/ActorGetDamage.h"
#include "combat/DamageControllerBase.h"
#include "combat/EnemyGetDamage.h"

namespace gb {

DamageAttack NormalDamage::GetDamage() {
    if (controller && controller->typeChar == TypeCharacter::Actor)
        getDamage = std::make_unique<ActorGetDamage>();
    else
        getDamage = std::make_unique<EnemyGetDamage>();
    damageAttack = getDamage->GetDamage(controller);
    damageAttack.damage += damageAttack.damageMagic;
    return damageAttack;
}

void NormalDamage::SetDamage(const std::vector<std::any>&) {}

}  // namespace gb
