/*
 * Stores a polygon's corner points as given and flags the shape as changed whenever SetPoints
 * replaces them.
 */
#include "platform/physics/PolygonCollider.h"

namespace gb {

PolygonCollider::PolygonCollider(const PolygonColliderDef& def)
    : Collider(ColliderShape::Polygon, def.isTrigger, def.friction, def.bounciness), points_(def.points) {}

void PolygonCollider::SetPoints(std::vector<glm::vec2> points) {
    points_ = std::move(points);
    MarkShapeChanged();
}

}  // namespace gb
