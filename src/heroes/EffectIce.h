// Freezes what a skill sweeps through: each enemy or boss entering this
// trigger area gets an ice effect at its feet, facing like the hero, up to
// four per activation.
#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace gb {

class ObjectTemplate;

class EffectIce : public Behaviour {
public:
    /// Reactions allowed per activation.
    static constexpr int32_t kMaxIce = 4;

    /// The ice effect, an EffectSkill (not owned).
    const ObjectTemplate* effect = nullptr;
    /// World y at which the ice appears (the ground under the enemies).
    float posY = 0.0f;
    /// Reactions since the object was last enabled.
    int32_t countIce = 0;
    /// The hero the ice faces like; when empty, the active object tagged
    /// "Player", else this object.
    Handle<GameObject> hero;

protected:
    void OnEnabled() override;
    void OnTriggerEntered(Collider& other) override;

private:
    const Transform& HeroTransform();
};

}  // namespace gb
