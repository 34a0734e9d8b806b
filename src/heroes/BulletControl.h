// Base of every projectile, the heroes' and the enemies'. Projectiles are
// pooled; the damage itself comes from the damage controller on the same
// object, whose attacker the firing character sets.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class BulletControl : public Behaviour {
public:
    /// Returns the projectile to the pool (safe when it is already back).
    void ReturnToPool();

protected:
    /// The base handling: touching the ground ("Land") ends the projectile.
    /// Derived projectiles replace it or call it first.
    void OnTriggerEntered(Collider& other) override;
};

}  // namespace gb
