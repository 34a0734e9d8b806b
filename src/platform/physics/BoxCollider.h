// An axis-aligned box in its object's space (rotated, scaled and mirrored
// with the object).
#pragma once

#include "platform/physics/Collider.h"

namespace gb {

struct BoxColliderDef {
    /// Full width and height in the object's units.
    glm::vec2 size{1.0f, 1.0f};
    /// Centre of the box in the object's space.
    glm::vec2 offset{0.0f, 0.0f};
    bool isTrigger = false;
    float friction = kDefaultFriction;
    float bounciness = 0.0f;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : BoxCollider(BoxColliderDef{}) {}
    explicit BoxCollider(const BoxColliderDef& def);

    glm::vec2 size() const { return size_; }
    /// Negative sizes are taken as their absolute value.
    void SetSize(const glm::vec2& size);
    glm::vec2 offset() const { return offset_; }
    void SetOffset(const glm::vec2& offset);

private:
    glm::vec2 size_;
    glm::vec2 offset_;
};

}  // namespace gb
