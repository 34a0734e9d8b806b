// The hit component every hurting collider carries. A victim that touches the
// collider asks it for a damage record and applies it to itself.
#pragma once

#include <memory>

#include "combat/DamageAttack.h"
#include "combat/IDamage.h"
#include "core/EnumControl.h"
#include "platform/scene/Component.h"

namespace gb {

class BaseCharacterController;

class DamageControllerBase : public Behaviour {
public:
    /// Whose side the hit is on; chooses how the record is filled.
    TypeCharacter typeChar = TypeCharacter::Actor;
    /// The attacking character; attackers set it on what they spawn.
    Handle<BaseCharacterController> characterController;
    /// The record builder, made on first use.
    std::unique_ptr<IDamage> damage;

    /// A fresh record for one hit.
    virtual DamageAttack GetDamage() = 0;
};

}  // namespace gb
