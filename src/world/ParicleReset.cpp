/*
 * Finds the particle system on first need and caches it, then switches only its renderer; a lookup
 * that finds nothing is repeated at the next call.
 */
#include "world/ParicleReset.h"

#include "platform/particles/ParticleSystem.h"
#include "world/EffectRecycle.h"

namespace gb {

ParticleSystem* ParicleReset::Render() {
    if (!render) render = FindEffectPart<ParticleSystem>(gameObject());
    return render;
}

void ParicleReset::Active() {
    if (ParticleSystem* system = Render()) system->SetRendererEnabled(true);
}

void ParicleReset::OnCreated() { Render(); }

void ParicleReset::OnDisabled() {
    if (ParticleSystem* system = Render()) system->SetRendererEnabled(false);
}

}  // namespace gb
