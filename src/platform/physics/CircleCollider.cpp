/*
 * Stores a circle's radius as an absolute value, so -0.5 becomes 0.5, and raises the shape version
 * on each change for the world's next sync.
 */
#include "platform/physics/CircleCollider.h"

#include <cmath>

namespace gb {

CircleCollider::CircleCollider(const CircleColliderDef& def)
    : Collider(ColliderShape::Circle, def.isTrigger, def.friction, def.bounciness),
      radius_(std::fabs(def.radius)),
      offset_(def.offset) {}

void CircleCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    MarkShapeChanged();
}

void CircleCollider::SetOffset(const glm::vec2& offset) {
    offset_ = offset;
    MarkShapeChanged();
}

}  // namespace gb
