#include "combat/NormalDamage.h"

#include "combat/ActorGetDamage.h"
#include "combat/DamageControllerBase.h"
#include "combat/EnemyGetDamage.h"

namespace gb {

DamageAttack NormalDamage::GetDamage() {
    // The fillers hold no state, so one is kept until the side changes
    // instead of a new one made for every hit.
    const bool actor = controller && controller->typeChar == TypeCharacter::Actor;
    if (!getDamage || fillerIsActor_ != actor) {
        if (actor)
            getDamage = std::make_unique<ActorGetDamage>();
        else
            getDamage = std::make_unique<EnemyGetDamage>();
        fillerIsActor_ = actor;
    }
    damageAttack = getDamage->GetDamage(controller);
    damageAttack.damage += damageAttack.damageMagic;
    return damageAttack;
}

void NormalDamage::SetDamage(const std::vector<std::any>&) {}

}  // namespace gb
