// Sends a pooled particle effect back to the object pool once its lifetime
// has passed; the lighter sibling of EffectRecycle for effects that are
// particles only.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class ParticleSystem;

class ParticleControl : public Behaviour {
public:
    /// Cached particle system of the object (see par()).
    ParticleSystem* parTemp = nullptr;
    /// Lifetime in seconds; 0 means "take the particle system's duration the
    /// first time it is needed and keep it here".
    float timeTemp = 0.0f;

    /// The particle system on the object or below it; null if there is none.
    ParticleSystem* par();
    /// The effect's lifetime in seconds.
    float time();

    /// Returns the effect to the pool. Scheduled under the name "Hide".
    void Hide();

protected:
    void OnEnabled() override;
};

}  // namespace gb
