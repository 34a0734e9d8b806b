// One hit's worth of damage: built by the attacker's hit component for every
// request and applied by the victim, which may write the critical result back.
#pragma once

#include "platform/scene/Object.h"

namespace gb {

class BaseCharacterController;

struct DamageAttack {
    /// Damage before the critical step, in hit points.
    float damage = 0.0f;
    /// Added to `damage` when the record is handed out.
    float damageMagic = 0.0f;
    /// Critical multiplier, applied by the victim when `isCrit`.
    float crit = 0.0f;
    /// Knocks a target that can fall down.
    bool isFall = false;
    /// The victim loses hit points only if set.
    bool canHurt = false;
    /// The hit comes from a skill (skills never crit).
    bool isSkill = false;
    /// Push the victim back at `distancePushBack` (world units per second).
    bool isPushBack = false;
    float distancePushBack = 0.0f;
    /// Stun the victim for `timeShock` seconds.
    bool isShock = false;
    float timeShock = 0.0f;
    bool isCrit = false;
    /// The attacker; empty once it is gone.
    Handle<BaseCharacterController> characterController;
};

}  // namespace gb
