// Where a hit component reaches the character behind it. The characters are
// built above combat (heroes/BaseCharacterController), so the character base
// points this hook at its own record builder when the program starts; no
// character, no hook, and no record either.
#pragma once

#include <optional>

#include "combat/DamageAttack.h"
#include "platform/scene/Object.h"

namespace gb {

class BaseCharacterController;

struct CombatHooks {
    /// The record of one hit by the character `attacker` names (its
    /// `GetDamageAttack(0)`), or nothing when that character is gone.
    static inline std::optional<DamageAttack> (*attackRecord)(const Handle<BaseCharacterController>& attacker) =
        nullptr;
};

}  // namespace gb
