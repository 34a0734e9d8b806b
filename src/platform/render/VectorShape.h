// Flat vector shapes (polygons, ellipses, capsules, rounded rectangles) and
// their tessellation into coloured triangles. Skeleton attachments are built
// from these once, when the skeleton file loads; each frame only transforms
// the finished vertices, so drawing a character costs no geometry work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/Geometry.h"

namespace gb {

enum class VectorShapeType {
    /// A simple polygon (convex or not, either winding) given by its points.
    Polygon,
    /// An ellipse of `width` × `height` centred on the origin.
    Ellipse,
    /// A stadium: `width` along x, `height` across, ends fully rounded.
    Capsule,
    /// A `width` × `height` rectangle with corners rounded by `cornerRadius`.
    RoundedRect,
};

/// Everything needed to tessellate one shape. Geometry is given in shape
/// space, then moved by `offset` / `rotation` / `scale` into the space of the
/// owner (a bone, for skeleton attachments).
struct VectorShapeDef {
    VectorShapeType type = VectorShapeType::Polygon;
    /// Polygon outline points (Polygon only); at least 3, no self-crossing.
    std::vector<glm::vec2> points;
    /// Size in world units (Ellipse, Capsule, RoundedRect).
    float width = 0.0f;
    float height = 0.0f;
    /// Corner radius of a RoundedRect in world units; clamped to half the shorter side.
    float cornerRadius = 0.0f;
    /// Placement of the shape in its owner's space.
    glm::vec2 offset{0.0f};
    /// Degrees, counter-clockwise.
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};

    /// Flat fill colour, or the colour at `gradientFrom` when `gradient` is set.
    Color fill = Color::White();
    /// Two-colour linear gradient from `fill` at `gradientFrom` to
    /// `gradientColor` at `gradientTo` (both in shape space). When
    /// `gradientAuto` is set the points are the bottom and top of the shape's
    /// bounds, which keeps the per-vertex interpolation exact.
    bool gradient = false;
    Color gradientColor = Color::White();
    bool gradientAuto = true;
    glm::vec2 gradientFrom{0.0f};
    glm::vec2 gradientTo{0.0f};

    /// Width of the dark outline ring drawn outside the fill edge; 0 for none.
    float outlineWidth = 0.0f;
    Color outlineColor = Color(0.1f, 0.09f, 0.14f, 1.0f);
};

/// Indexed triangles with per-vertex colour. Triangles are counter-clockwise
/// in the owner's space (y up).
struct VectorMesh {
    std::vector<glm::vec2> positions;
    std::vector<Color> colors;
    std::vector<uint16_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
    void Clear() {
        positions.clear();
        colors.clear();
        indices.clear();
    }
};

class VectorShape {
public:
    /// Appends the triangles of `def` to `out`: first the outline ring (if
    /// any), then the fill, so the fill sits on top where they meet. Returns
    /// false and leaves `out` unchanged when the shape is unusable (too few
    /// points, zero area, crossing edges, non-positive size); `error` says why.
    static bool Tessellate(const VectorShapeDef& def, VectorMesh& out, std::string* error = nullptr);

    /// The closed, counter-clockwise contour of `def` in shape space (before
    /// offset/rotation/scale). False with `error` when the shape is unusable.
    static bool Contour(const VectorShapeDef& def, std::vector<glm::vec2>& out, std::string* error = nullptr);

    /// Twice the signed area of a closed polygon (positive when counter-clockwise).
    static float SignedArea2(const std::vector<glm::vec2>& points);
};

}  // namespace gb
