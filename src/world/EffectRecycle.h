// Sends a pooled effect (a skeletal animation or a particle system) back to
// the object pool once it has played out, so the code that spawns it never
// has to track it. On every spawn it restarts the animation and schedules
// its own return.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace gb {

class ParticleSystem;
class SkeletonAnimation;

/// The component T on `object`, else the first one below it (inactive
/// children included, so a pooled effect finds it before it is switched on).
template <class T>
T* FindEffectPart(const GameObject& object) {
    if (T* own = object.GetComponent<T>()) return own;
    return object.GetComponentInChildren<T>(true);
}

/// Recycles the pooled object that `part` belongs to: `part` itself or the
/// nearest ancestor the pool spawned (an effect's particles may sit on a
/// child of the spawned root). Without one, `part` is recycled anyway and the
/// pool warns.
void ReturnEffectToPool(GameObject& part);

class EffectRecycle : public Behaviour {
public:
    /// Animation played once, on track 0, each time the effect is enabled.
    std::string animationName;
    /// Cached skeletal animation of the object (see ani()).
    SkeletonAnimation* aniTemp = nullptr;
    /// Cached particle system of the object (see par()).
    ParticleSystem* parTemp = nullptr;
    /// Lifetime in seconds; 0 means "measure it the first time it is needed
    /// and keep it here".
    float timeTemp = 0.0f;

    /// The skeletal animation on the object (or, failing that, below it),
    /// looked up while none is cached; null if there is none.
    SkeletonAnimation* ani();
    /// The particle system on the object or below it; null if there is none.
    ParticleSystem* par();
    /// The effect's lifetime in seconds: `timeTemp`, or, while that is 0, the
    /// particle system's duration, else the duration of `animationName`
    /// (the measured value is stored in `timeTemp`).
    float time();

    /// Returns the effect to the pool. Scheduled under the name "Hide".
    void Hide();

protected:
    void OnEnabled() override;
};

}  // namespace gb
