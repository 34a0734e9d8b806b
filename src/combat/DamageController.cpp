#include "combat/DamageController.h"

#include "combat/NormalDamage.h"
#include "combat/SkillAnimController.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace gb {

DamageAttack DamageController::GetDamage() {
    if (!damage) damage = std::make_unique<NormalDamage>(this);
    return damage->GetDamage();
}

// Made with the hit box, not when it first switches on in the middle of a fight.
DamageController::DamageController() { damage = std::make_unique<NormalDamage>(this); }

void DamageController::OnStart() {
    if (SkillAnimController* skill = skillController.Get()) {
        typeChar = skill->typeCharacter;
        characterController = skill->characterController;
    }
}

void DamageController::OnEnabled() {
    if (!rib) rib = GetComponent<Body>();
    if (!isDamagePerTime) return;
    if (!box) box = GetComponent<Collider>();
    pulse_ = StartRoutine(Pulse());
}

void DamageController::OnDisabled() {
    if (pulse_ != 0) StopRoutine(pulse_);
    pulse_ = 0;
}

Routine DamageController::Pulse() {
    // Switching the collider back on makes the physics report fresh overlaps,
    // which is what hits whoever still stands inside.
    while (true) {
        if (box) box->SetEnabled(true);
        co_await WaitForSeconds(kPulseHalfPeriod);
        if (box) box->SetEnabled(false);
        co_await WaitForSeconds(kPulseHalfPeriod);
    }
}

}  // namespace gb
