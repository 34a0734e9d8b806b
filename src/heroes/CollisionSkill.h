// A hit spark: when an ordinary enemy enters this trigger area, a small spark
// grows at this object's position and goes back to the pool. Bosses sit on
// another layer and get none.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class ObjectTemplate;

class CollisionSkill : public Behaviour {
public:
    /// Spark scale when it appears and when it has grown.
    static constexpr float kStartScale = 0.15f;
    static constexpr float kEndScale = 0.3f;

    /// The spark (not owned).
    const ObjectTemplate* effect = nullptr;
    /// Seconds the spark takes to grow before it is recycled.
    float duration = 0.3f;

protected:
    void OnTriggerEntered(Collider& other) override;
};

}  // namespace gb
