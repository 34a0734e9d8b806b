/*
 * Lets a pooled effect return itself to the pool. Enabling it restarts the animation and schedules
 * Hide after time() seconds, and Hide recycles the pooled object that owns the effect's part. A
 * particle system takes precedence over an animation, both for the lifetime and for the return.
 */
#include "world/EffectRecycle.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/animation/SkeletonAnimation.h"

namespace gb {

void ReturnEffectToPool(GameObject& part) {
    ObjectPool& pool = ObjectPool::Get();
    // The walk ends at the first owner, so a pooled effect attached to another pooled object goes
    // back without taking the outer one along.
    for (Transform* t = &part.transform(); t; t = t->parent()) {
        if (pool.Owns(&t->gameObject())) {
            pool.Recycle(&t->gameObject());
            return;
        }
    }
    pool.Recycle(&part);
}

SkeletonAnimation* EffectRecycle::ani() {
    if (!aniTemp) aniTemp = FindEffectPart<SkeletonAnimation>(gameObject());
    return aniTemp;
}

ParticleSystem* EffectRecycle::par() {
    if (!parTemp) parTemp = FindEffectPart<ParticleSystem>(gameObject());
    return parTemp;
}

float EffectRecycle::time() {
    if (ParticleSystem* system = par()) {
        // A lifetime set beforehand wins, and a measured one, say 1.5, is reused on later spawns.
        if (timeTemp == 0.0f) timeTemp = system->duration();
    } else if (SkeletonAnimation* animation = ani()) {
        if (timeTemp == 0.0f) timeTemp = animation->AnimationDuration(animationName);
    }
    return timeTemp;
}

void EffectRecycle::OnEnabled() {
    if (SkeletonAnimation* animation = ani()) animation->SetAnimation(0, animationName, false);
    Invoke("Hide", time(), [this] { Hide(); });
}

void EffectRecycle::Hide() {
    if (ParticleSystem* system = par()) {
        ReturnEffectToPool(system->gameObject());
    } else if (SkeletonAnimation* animation = ani()) {
        ReturnEffectToPool(animation->gameObject());
    } else {
        // Nothing to measure, but an effect that never went back would make
        // the pool grow with every spawn.
        ReturnEffectToPool(gameObject());
    }
}

}  // namespace gb
