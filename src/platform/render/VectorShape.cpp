/*
 * Turns a shape definition into coloured triangles appended to a mesh. Contour produces a cleaned,
 * counter-clockwise outline in shape space, or an error text. Tessellate then evaluates colours in
 * that space, places the points by scale, rotation and offset, and emits the outline band followed
 * by the fill. The winding order matters throughout: outward normals and ear clipping both depend
 * on it. Indices are 16-bit and count from the start of the mesh, so several shapes can share one.
 */
#include "platform/render/VectorShape.h"

#include <algorithm>
#include <cmath>

namespace gb {

namespace {

constexpr float kPi = 3.14159265358979f;
/// Points closer than this (world units) are merged.
constexpr float kMergeDistance = 1e-5f;
/// A corner whose miter would reach further than this many outline widths is
/// bevelled instead, so sharp tips (a sword point) do not grow long spikes.
constexpr float kMiterLimit = 2.0f;
/// Arc resolution: segments per quarter circle grow with the radius (world
/// units), so a head reads round at phone size (about 150 px per unit) and a
/// finger tip stays cheap; the chord error stays under half a pixel.
constexpr int kMinQuarterSegments = 2;
constexpr int kMaxQuarterSegments = 12;
constexpr float kQuarterSegmentsPerUnit = 20.0f;

// Positive when b turns counter-clockwise from a (y up). The sign serves as a side test
// throughout, and the value is twice a triangle's signed area.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

int QuarterSegments(float radius) {
    // A radius of 0.25 gives 2 + 5 = 7 segments; from 0.5 upwards the cap of 12 holds.
    const int n = kMinQuarterSegments + static_cast<int>(radius * kQuarterSegmentsPerUnit);
    return std::clamp(n, kMinQuarterSegments, kMaxQuarterSegments);
}

void Fail(std::string* error, const char* text) {
    // The error pointer may be null when the caller does not want the text.
    if (error) *error = text;
}

// Removes repeated points and points lying on the line through their
// neighbours; both would give zero-area triangles.
void Simplify(std::vector<glm::vec2>& pts) {
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            // Neighbours wrap around, so a last point that repeats the first is merged as well.
            const glm::vec2 prev = pts[(i + pts.size() - 1) % pts.size()];
            const glm::vec2 next = pts[(i + 1) % pts.size()];
            const glm::vec2 p = pts[i];
            const bool duplicate = glm::length(p - prev) < kMergeDistance;
            // Scaling by both edge lengths makes this a limit on the sine of the turn, independent
            // of the shape's size. The dot product must be positive, so a point where the path
            // doubles back on itself is kept.
            const float scale = glm::length(p - prev) * glm::length(next - p);
            const bool collinear = std::fabs(Cross(p - prev, next - p)) <= 1e-6f * scale &&
                                   glm::dot(p - prev, next - p) > 0.0f;
            if (duplicate || collinear) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // The scan starts over because the removal gave the points on both sides new
                // neighbours. It can end with two points left, which Contour rejects.
                break;
            }
        }
    }
}

// Each segment's ends must lie strictly on opposite sides of the other's line. Any zero, such as
// an end touching the other line, does not count as a crossing.
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = Cross(b - a, c - a);
    const float d2 = Cross(b - a, d - a);
    const float d3 = Cross(d - c, a - c);
    const float d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool SelfCrossing(const std::vector<glm::vec2>& pts) {
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            // Adjacent edges share a corner and are not tested against each other.
            if (j == i || (j + 1) % n == i || (i + 1) % n == j) continue;
            if (SegmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
        }
    }
    return false;
}

void AppendArc(std::vector<glm::vec2>& out, glm::vec2 centre, float radius, float startDeg, int segments) {
    // Both ends are included, giving segments + 1 points. Where two arcs meet without a straight
    // edge between them, as in a capsule, the doubled point is left for Simplify to remove.
    for (int s = 0; s <= segments; ++s) {
        const float a = (startDeg + 90.0f * static_cast<float>(s) / static_cast<float>(segments)) * kPi / 180.0f;
        out.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
}

void RoundedRectContour(float w, float h, float r, std::vector<glm::vec2>& out) {
    const float hx = w * 0.5f, hy = h * 0.5f;
    // The radius cannot exceed half the shorter side: 5 on a 4 × 2 rect becomes 1, which makes the
    // ends full half circles.
    r = std::clamp(r, 0.0f, std::min(hx, hy));
    if (r <= kMergeDistance) {
        out = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        return;
    }
    const int k = QuarterSegments(r);
    // Corners run counter-clockwise from the bottom right, and the straight sides arise between
    // one arc's end and the next one's start.
    AppendArc(out, {hx - r, -hy + r}, r, -90.0f, k);
    AppendArc(out, {hx - r, hy - r}, r, 0.0f, k);
    AppendArc(out, {-hx + r, hy - r}, r, 90.0f, k);
    AppendArc(out, {-hx + r, -hy + r}, r, 180.0f, k);
}

bool PointInTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Needs a counter-clockwise triangle. Points on an edge count as inside, so they also block an
    // ear.
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise polygon into `indices` (offset by `base`).
void EarClip(const std::vector<glm::vec2>& pts, uint16_t base, std::vector<uint16_t>& indices) {
    // The ring holds the corners not yet cut off. Each round removes one ear, a convex corner
    // whose triangle holds no other remaining point, and the final fan covers what is left. Five
    // points give two ears and one last triangle.
    std::vector<uint16_t> ring(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) ring[i] = static_cast<uint16_t>(i);
    size_t guard = 0;
    while (ring.size() > 3 && guard < pts.size() * pts.size()) {
        ++guard;
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const uint16_t ia = ring[(i + ring.size() - 1) % ring.size()];
            const uint16_t ib = ring[i];
            const uint16_t ic = ring[(i + 1) % ring.size()];
            const glm::vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex corner: not an ear
            bool empty = true;
            for (uint16_t other : ring) {
                if (other == ia || other == ib || other == ic) continue;
                if (PointInTriangle(pts[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            indices.insert(indices.end(), {static_cast<uint16_t>(base + ia), static_cast<uint16_t>(base + ib),
                                           static_cast<uint16_t>(base + ic)});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // numerically stuck: fall back to a fan of what is left
    }
    for (size_t i = 1; i + 1 < ring.size(); ++i)
        indices.insert(indices.end(), {static_cast<uint16_t>(base + ring[0]), static_cast<uint16_t>(base + ring[i]),
                                       static_cast<uint16_t>(base + ring[i + 1])});
}

Color Lerp(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace

// Positive for counter-clockwise order; a unit square gives 2. An empty list gives 0.
float VectorShape::SignedArea2(const std::vector<glm::vec2>& points) {
    float sum = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) sum += Cross(points[i], points[(i + 1) % points.size()]);
    return sum;
}

// On success the contour has at least three points and runs counter-clockwise. On failure `out`
// may hold a partial or rejected contour, so it should not be used.
bool VectorShape::Contour(const VectorShapeDef& def, std::vector<glm::vec2>& out, std::string* error) {
    out.clear();
    switch (def.type) {
        case VectorShapeType::Polygon:
            out = def.points;
            break;
        case VectorShapeType::Ellipse: {
            // Written as a negated test so that NaN sizes are refused too.
            if (!(def.width > 0.0f && def.height > 0.0f)) return Fail(error, "ellipse needs a positive width and height"), false;
            // The longer half axis sets the resolution: 1 × 0.5 has a radius of 0.5, so 4 × 12 =
            // 48 points.
            const int n = 4 * QuarterSegments(std::max(def.width, def.height) * 0.5f);
            for (int i = 0; i < n; ++i) {
                const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
                out.push_back({0.5f * def.width * std::cos(a), 0.5f * def.height * std::sin(a)});
            }
            break;
        }
        case VectorShapeType::Capsule:
            if (!(def.width > 0.0f && def.height > 0.0f)) return Fail(error, "capsule needs a positive width and height"), false;
            RoundedRectContour(def.width, def.height, std::min(def.width, def.height) * 0.5f, out);
            break;
        case VectorShapeType::RoundedRect:
            if (!(def.width > 0.0f && def.height > 0.0f)) return Fail(error, "rect needs a positive width and height"), false;
            RoundedRectContour(def.width, def.height, def.cornerRadius, out);
            break;
    }
    Simplify(out);
    if (out.size() < 3) return Fail(error, "polygon needs at least 3 distinct points"), false;
    const float area2 = SignedArea2(out);
    if (std::fabs(area2) < 1e-8f) return Fail(error, "shape has no area"), false;
    // Authors may list points in either direction; clockwise input is turned round here.
    if (area2 < 0.0f) std::reverse(out.begin(), out.end());
    // The built-in round shapes cannot cross themselves, so the quadratic test is spent on
    // polygons alone.
    if (def.type == VectorShapeType::Polygon && SelfCrossing(out)) return Fail(error, "polygon edges cross each other"), false;
    return true;
}

// Both failure returns come before the first append, so a rejected shape leaves the mesh as it
// was.
bool VectorShape::Tessellate(const VectorShapeDef& def, VectorMesh& out, std::string* error) {
    std::vector<glm::vec2> shape;
    if (!Contour(def, shape, error)) return false;
    // Worst case per contour point: one inner outline vertex, two outer ones at a bevel and one
    // fill vertex, plus a single centre for round shapes.
    if (out.positions.size() + shape.size() * 4 + 1 > 65535) return Fail(error, "shape has too many points"), false;

    // Colours are evaluated in shape space, where the gradient is defined.
    glm::vec2 lo = shape[0], hi = shape[0];
    for (glm::vec2 p : shape) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::vec2 gFrom = def.gradientFrom, gTo = def.gradientTo;
    if (def.gradientAuto) {
        // The automatic gradient runs from the bottom to the top of the bounding box.
        gFrom = {0.5f * (lo.x + hi.x), lo.y};
        gTo = {0.5f * (lo.x + hi.x), hi.y};
    }
    const glm::vec2 gDir = gTo - gFrom;
    const float gLen2 = glm::dot(gDir, gDir);
    auto colorAt = [&](glm::vec2 p) {
        if (!def.gradient || gLen2 <= 0.0f) return def.fill;
        // Projects the point onto the gradient line; points beyond its ends take the end colour.
        // From y = -1 to 1, a point at 0.5 gives 1.5 × 2 / 4 = 0.75.
        const float t = std::clamp(glm::dot(p - gFrom, gDir) / gLen2, 0.0f, 1.0f);
        return Lerp(def.fill, def.gradientColor, t);
    };

    const float rad = def.rotation * kPi / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    // Scale comes first, then rotation, then offset. With scale (2, 1) and 90 degrees, (1, 0) goes
    // to (2, 0) and then to (0, 2) before the offset.
    auto place = [&](glm::vec2 p) {
        p *= def.scale;
        return def.offset + glm::vec2(cs * p.x - sn * p.y, sn * p.x + cs * p.y);
    };

    std::vector<glm::vec2> placed(shape.size());
    for (size_t i = 0; i < shape.size(); ++i) placed[i] = place(shape[i]);
    // A negative scale on one axis flips the winding, while on both axes it is just a half turn.
    // Both lists are reversed so that placed[i] still matches shape[i] when colours are looked up.
    const bool mirrored = def.scale.x * def.scale.y < 0.0f;
    if (mirrored) {
        std::reverse(placed.begin(), placed.end());
        std::reverse(shape.begin(), shape.end());
    }
    const size_t n = placed.size();

    if (def.outlineWidth > 0.0f) {
        // The width is applied to placed points, so the shape's scale does not thicken or thin the
        // outline.
        const float w = def.outlineWidth;
        // The band has its own copy of the contour, because the fill needs other colours at the
        // same positions.
        const uint16_t innerBase = static_cast<uint16_t>(out.positions.size());
        for (glm::vec2 p : placed) {
            out.positions.push_back(p);
            out.colors.push_back(def.outlineColor);
        }
        // first/last outer vertex index per contour point
        std::vector<uint16_t> outerFirst(n), outerLast(n);
        for (size_t i = 0; i < n; ++i) {
            const glm::vec2 p = placed[i];
            const glm::vec2 e0 = glm::normalize(p - placed[(i + n - 1) % n]);
            const glm::vec2 e1 = glm::normalize(placed[(i + 1) % n] - p);
            const glm::vec2 n0(e0.y, -e0.x), n1(e1.y, -e1.x);  // outward for a CCW contour
            const bool convex = Cross(e0, e1) > 0.0f;
            const glm::vec2 sum = n0 + n1;
            const float sumLen = glm::length(sum);
            glm::vec2 miter = n1 * w;
            // This starting value is over the limit, so a convex corner whose normals cancel out,
            // leaving no miter direction, is bevelled.
            float miterLen = kMiterLimit * w * 2.0f;
            if (sumLen > 1e-6f) {
                const glm::vec2 dir = sum / sumLen;
                // Dividing by the cosine of half the turn keeps the band w wide along both edges.
                // A right angle gives w / 0.707 = 1.41w and stays mitred; a corner sharper than 60
                // degrees passes 2w and is bevelled.
                miterLen = w / std::max(glm::dot(dir, n1), 1e-6f);
                miter = dir * std::min(miterLen, kMiterLimit * w);
            }
            const uint16_t idx = static_cast<uint16_t>(out.positions.size());
            // A bevel puts one outer vertex on each edge's normal and fills the wedge between them
            // with an extra triangle.
            if (convex && miterLen > kMiterLimit * w) {
                out.positions.push_back(p + n0 * w);
                out.positions.push_back(p + n1 * w);
                out.colors.push_back(def.outlineColor);
                out.colors.push_back(def.outlineColor);
                out.indices.insert(out.indices.end(), {static_cast<uint16_t>(innerBase + i), idx, static_cast<uint16_t>(idx + 1)});
                outerFirst[i] = idx;
                outerLast[i] = static_cast<uint16_t>(idx + 1);
            } else {
                // Concave corners also come here, with their miter held to the limit.
                out.positions.push_back(p + miter);
                out.colors.push_back(def.outlineColor);
                outerFirst[i] = outerLast[i] = idx;
            }
        }
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const uint16_t ii = static_cast<uint16_t>(innerBase + i), ij = static_cast<uint16_t>(innerBase + j);
            // Two triangles per edge, from the last outer vertex of this corner to the first of
            // the next, so bevel wedges are not covered twice.
            out.indices.insert(out.indices.end(), {ii, outerLast[i], outerFirst[j], ii, outerFirst[j], ij});
        }
    }

    const uint16_t fillBase = static_cast<uint16_t>(out.positions.size());
    for (size_t i = 0; i < n; ++i) {
        out.positions.push_back(placed[i]);
        // The colour comes from the unplaced point, so a gradient turns and stretches with its
        // shape.
        out.colors.push_back(colorAt(shape[i]));
    }
    if (def.type == VectorShapeType::Polygon) {
        EarClip(placed, fillBase, out.indices);
    } else {
        // Round shapes are convex: a fan around the centre keeps the
        // triangles fat and the gradient even.
        glm::vec2 centre{0.0f};
        // The average is taken in shape space, so the same point can be both coloured and placed.
        // For a convex contour it lies inside, which the fan needs.
        for (glm::vec2 p : shape) centre += p;
        centre /= static_cast<float>(n);
        const uint16_t c = static_cast<uint16_t>(out.positions.size());
        out.positions.push_back(place(centre));
        out.colors.push_back(colorAt(centre));
        // One triangle per contour edge; the modulo joins the last point back to the first.
        for (size_t i = 0; i < n; ++i)
            out.indices.insert(out.indices.end(), {c, static_cast<uint16_t>(fillBase + i),
                                                   static_cast<uint16_t>(fillBase + (i + 1) % n)});
    }
    return true;
}

}  // namespace gb
