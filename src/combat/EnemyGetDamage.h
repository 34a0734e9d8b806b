// An enemy's hit: the enemy's record, always able to hurt.
#pragma once

#include "combat/IGetDamage.h"

namespace gb {

class EnemyGetDamage : public IGetDamage {
public:
    /// An enemy hit component needs its attacker; without one the record is
    /// empty (logged) rather than a crash.
    DamageAttack GetDamage(DamageControllerBase* control) override;
};

}  // namespace gb
