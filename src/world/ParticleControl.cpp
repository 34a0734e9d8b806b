/*
 * On every enable, schedules the effect's return to the pool after its lifetime.
 */
#include "world/ParticleControl.h"

#include "platform/system/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "world/EffectRecycle.h"

namespace gb {

ParticleSystem* ParticleControl::par() {
    if (!parTemp) parTemp = FindEffectPart<ParticleSystem>(gameObject());
    return parTemp;
}

float ParticleControl::time() {
    // Without a particle system the lifetime stays 0 and the lookup is tried again on the next
    // call.
    if (timeTemp == 0.0f) {
        if (ParticleSystem* system = par()) timeTemp = system->duration();
    }
    return timeTemp;
}

void ParticleControl::OnEnabled() { Invoke("Hide", time(), [this] { Hide(); }); }

void ParticleControl::Hide() {
    if (ParticleSystem* system = par()) {
        // The particle system may sit on a child, and then that child's object is what goes back.
        ReturnEffectToPool(system->gameObject());
        return;
    }
    Log::Warning("ParticleControl on ", gameObject().name, " has no particle system; returning the object itself");
    ReturnEffectToPool(gameObject());
}

}  // namespace gb
