// Builds the damage record a hit component hands out.
#pragma once

#include <any>
#include <vector>

#include "combat/DamageAttack.h"

namespace gb {

class IDamage {
public:
    virtual ~IDamage() = default;
    /// A fresh record for one hit.
    virtual DamageAttack GetDamage() = 0;
    /// Tunes the builder; what the arguments mean is up to the builder.
    virtual void SetDamage(const std::vector<std::any>& args) = 0;
};

}  // namespace gb
