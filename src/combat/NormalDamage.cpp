#include "combat/NormalDamage.h"

#include "combat/ActorGetDamage.h"
#include "combat/DamageControllerBase.h"
#include "combat/EnemyGetDamage.h"

namespace gb {

namespace {

// The fillers hold no state, so every record builder shares one of each
// rather than making its own on its first hit.
IGetDamage& Filler(bool actor) {
    static ActorGetDamage actorFiller;
    static EnemyGetDamage enemyFiller;
    if (actor) return actorFiller;
    return enemyFiller;
}

}  // namespace

DamageAttack NormalDamage::GetDamage() {
    const bool actor = controller && controller->typeChar == TypeCharacter::Actor;
    damageAttack = Filler(actor).GetDamage(controller);
    damageAttack.damage += damageAttack.damageMagic;
    return damageAttack;
}

void NormalDamage::SetDamage(const std::vector<std::any>&) {}

}  // namespace gb
