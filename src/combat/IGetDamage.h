// Fills a damage record from the attacker behind a hit component; one
// implementation per side, chosen by the component's TypeCharacter.
#pragma once

#include "combat/DamageAttack.h"

namespace gb {

class DamageControllerBase;

class IGetDamage {
public:
    virtual ~IGetDamage() = default;
    /// `control` may be null.
    virtual DamageAttack GetDamage(DamageControllerBase* control) = 0;
};

}  // namespace gb
