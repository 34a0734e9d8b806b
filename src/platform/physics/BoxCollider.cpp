/*
 * Stores a box's size as absolute values and its offset, and raises the shape version on each
 * change so the world's next sync rebuilds it.
 */
#include "platform/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace gb {

BoxCollider::BoxCollider(const BoxColliderDef& def)
    : Collider(ColliderShape::Box, def.isTrigger, def.friction, def.bounciness),
      size_(glm::abs(def.size)),
      offset_(def.offset) {}

void BoxCollider::SetSize(const glm::vec2& size) {
    size_ = glm::abs(size);
    MarkShapeChanged();
}

void BoxCollider::SetOffset(const glm::vec2& offset) {
    offset_ = offset;
    MarkShapeChanged();
}

}  // namespace gb
