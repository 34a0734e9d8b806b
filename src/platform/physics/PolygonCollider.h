// A convex outline given by its corner points in the object's space, in any
// winding. A concave outline is replaced by its convex hull; a hull with
// many corners is split into several pieces behind the scenes.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace gb {

struct PolygonColliderDef {
    /// Corners in the object's space; at least three not on one line.
    std::vector<glm::vec2> points;
    bool isTrigger = false;
    float friction = kDefaultFriction;
    float bounciness = 0.0f;
};

class PolygonCollider final : public Collider {
public:
    PolygonCollider() : PolygonCollider(PolygonColliderDef{}) {}
    explicit PolygonCollider(const PolygonColliderDef& def);

    const std::vector<glm::vec2>& points() const { return points_; }
    /// Fewer than three usable points leave the collider without a shape
    /// (it touches nothing; logged when the world builds it).
    void SetPoints(std::vector<glm::vec2> points);

private:
    std::vector<glm::vec2> points_;
};

}  // namespace gb
