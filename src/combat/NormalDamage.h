// The record builder every hit component uses: asks the attacker's side for
// the numbers and adds the magic part.
#pragma once

#include "combat/Damage.h"
#include "combat/IDamage.h"

namespace gb {

class NormalDamage : public Damage, public IDamage {
public:
    explicit NormalDamage(DamageControllerBase* owner) { controller = owner; }

    DamageAttack GetDamage() override;
    /// Nothing to tune.
    void SetDamage(const std::vector<std::any>& args) override;
};

}  // namespace gb
