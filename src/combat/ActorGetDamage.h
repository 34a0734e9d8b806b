// A hero's hit: the hero's own record, tagged with the hero as attacker.
#pragma once

#include "combat/IGetDamage.h"

namespace gb {

class ActorGetDamage : public IGetDamage {
public:
    /// Without a component or an attacker the record is empty, so it hurts nobody.
    DamageAttack GetDamage(DamageControllerBase* control) override;
};

}  // namespace gb
