// Shared state of the record builders: the hit component they serve, the
// side-specific filler in use, and the last record built.
#pragma once

#include <memory>

#include "combat/DamageAttack.h"
#include "combat/IGetDamage.h"

namespace gb {

class DamageControllerBase;

class Damage {
public:
    virtual ~Damage() = default;

    /// The hit component this builder serves (it owns the builder).
    DamageControllerBase* controller = nullptr;
    /// The side-specific filler used by the last request.
    std::unique_ptr<IGetDamage> getDamage;
    /// The last record built.
    DamageAttack damageAttack;
};

}  // namespace gb
