// A circle in its object's space. Under a non-uniform scale it keeps its
// round shape and takes the larger of the two scales.
#pragma once

#include "platform/physics/Collider.h"

namespace gb {

struct CircleColliderDef {
    /// Radius in the object's units.
    float radius = 0.5f;
    /// Centre in the object's space.
    glm::vec2 offset{0.0f, 0.0f};
    bool isTrigger = false;
    float friction = kDefaultFriction;
    float bounciness = 0.0f;
};

class CircleCollider final : public Collider {
public:
    CircleCollider() : CircleCollider(CircleColliderDef{}) {}
    explicit CircleCollider(const CircleColliderDef& def);

    float radius() const { return radius_; }
    /// Negative radii are taken as their absolute value.
    void SetRadius(float radius);
    glm::vec2 offset() const { return offset_; }
    void SetOffset(const glm::vec2& offset);

private:
    float radius_;
    glm::vec2 offset_;
};

}  // namespace gb
