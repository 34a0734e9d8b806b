// The standard hit component: builds records through NormalDamage and can
// pulse its collider so characters standing inside are hit again and again.
#pragma once

#include "combat/DamageControllerBase.h"
#include "platform/scene/Routine.h"

namespace gb {

class Body;
class Collider;
class SkillAnimController;

class DamageController : public DamageControllerBase {
public:
    /// Seconds the collider stays on, then off, while pulsing (game time).
    static constexpr float kPulseHalfPeriod = 0.4f;

    /// When set, side and attacker are taken from it before the first frame.
    Handle<SkillAnimController> skillController;
    /// Marks one of the Blaster's skill bullets; nothing reads it.
    bool isSkill = false;
    /// Pulse the collider on and off every kPulseHalfPeriod seconds.
    bool isDamagePerTime = false;

    DamageController();

    DamageAttack GetDamage() override;

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Routine Pulse();

    Collider* box = nullptr;
    Body* rib = nullptr;
    RoutineId pulse_ = 0;
};

}  // namespace gb
