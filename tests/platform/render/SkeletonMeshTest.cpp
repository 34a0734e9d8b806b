#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "platform/render/VectorShape.h"

namespace gb {
namespace {

float TriArea2(const VectorMesh& m, size_t t) {
    const glm::vec2 a = m.positions[m.indices[3 * t]], b = m.positions[m.indices[3 * t + 1]],
                    c = m.positions[m.indices[3 * t + 2]];
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Every triangle must be counter-clockwise with real area, and the directed
// boundary edges (used by one triangle only) must form closed loops: each
// vertex has as many boundary edges leaving as arriving. Positions are
// compared, not indices, since the ring and the fill have their own vertices.
void ExpectClosedAndNonDegenerate(const VectorMesh& m, size_t firstTri, size_t endTri, float& area, const char* what) {
    using P = std::pair<float, float>;
    auto key = [&](uint16_t i) { return P{std::round(m.positions[i].x * 1e4f), std::round(m.positions[i].y * 1e4f)}; };
    std::map<std::pair<P, P>, int> edges;
    area = 0.0f;
    for (size_t t = firstTri; t < endTri; ++t) {
        const float a2 = TriArea2(m, t);
        EXPECT_GT(a2, 1e-7f) << what << " triangle " << t;
        area += 0.5f * a2;
        for (int k = 0; k < 3; ++k) {
            const P p = key(m.indices[3 * t + k]), q = key(m.indices[3 * t + (k + 1) % 3]);
            auto back = edges.find({q, p});
            if (back != edges.end()) {
                if (--back->second == 0) edges.erase(back);
            } else {
                ++edges[{p, q}];
            }
        }
    }
    std::map<P, int> balance;
    for (const auto& [e, n] : edges) {
        balance[e.first] += n;
        balance[e.second] -= n;
    }
    for (const auto& [p, b] : balance) EXPECT_EQ(b, 0) << what << ": boundary open at " << p.first << "," << p.second;
}

TEST(SkeletonMesh, ShapesTessellateIntoClosedCounterClockwiseTriangles) {
    auto shape = [](VectorShapeType type, float w, float h, float r = 0.0f) {
        VectorShapeDef d;
        d.type = type;
        d.width = w;
        d.height = h;
        d.cornerRadius = r;
        return d;
    };
    auto polygon = [](std::vector<glm::vec2> pts) {
        VectorShapeDef d;
        d.type = VectorShapeType::Polygon;
        d.points = std::move(pts);
        return d;
    };
    struct Case {
        const char* name;
        VectorShapeDef def;
        float area;  // exact or close for round shapes
        float tolerance;
    };
    const float pi = 3.14159265f;
    std::vector<Case> cases = {
        {"ellipse", shape(VectorShapeType::Ellipse, 2.0f, 1.0f), pi * 0.5f, 0.02f},
        {"capsule", shape(VectorShapeType::Capsule, 3.0f, 1.0f), 2.0f + pi * 0.25f, 0.02f},
        {"rounded rect", shape(VectorShapeType::RoundedRect, 2.0f, 1.0f, 0.2f), 2.0f - (4.0f - pi) * 0.04f, 0.01f},
        {"sharp rect", shape(VectorShapeType::RoundedRect, 2.0f, 1.0f), 2.0f, 1e-4f},
        {"circle-sized capsule", shape(VectorShapeType::Capsule, 1.0f, 1.0f), pi * 0.25f, 0.01f},
        // an L, concave, given clockwise: ear clipping must still cover it exactly
        {"concave clockwise L", polygon({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}), 3.0f, 1e-4f},
        // a sword blade with a sharp tip and a repeated point
        {"blade", polygon({{0, -0.05f}, {1.2f, -0.05f}, {1.2f, -0.05f}, {1.5f, 0}, {1.2f, 0.05f}, {0, 0.05f}}), 0.135f, 1e-4f},
    };
    for (Case& c : cases) {
        for (float outline : {0.0f, 0.04f}) {
            c.def.outlineWidth = outline;
            VectorMesh m;
            std::string error;
            ASSERT_TRUE(VectorShape::Tessellate(c.def, m, &error)) << c.name << ": " << error;
            ASSERT_EQ(m.indices.size() % 3, 0u);
            ASSERT_EQ(m.positions.size(), m.colors.size());
            for (uint16_t i : m.indices) ASSERT_LT(i, m.positions.size());

            // the fill is the last part; its triangles are the ones in fill colour
            size_t fillStart = 0;
            if (outline > 0.0f) {
                while (fillStart < m.TriangleCount() && m.colors[m.indices[3 * fillStart]] == c.def.outlineColor) ++fillStart;
                ASSERT_GT(fillStart, 0u) << c.name;
                float ringArea = 0.0f;
                ExpectClosedAndNonDegenerate(m, 0, fillStart, ringArea, c.name);
                // a band of the outline width around the whole edge
                std::vector<glm::vec2> contour;
                VectorShape::Contour(c.def, contour);
                float perimeter = 0.0f;
                for (size_t i = 0; i < contour.size(); ++i)
                    perimeter += glm::length(contour[(i + 1) % contour.size()] - contour[i]);
                EXPECT_GT(ringArea, 0.8f * perimeter * outline) << c.name;
                EXPECT_LT(ringArea, 1.5f * perimeter * outline + 8.0f * outline * outline) << c.name;
            }
            float fillArea = 0.0f;
            ExpectClosedAndNonDegenerate(m, fillStart, m.TriangleCount(), fillArea, c.name);
            EXPECT_NEAR(fillArea, c.area, c.tolerance) << c.name;
        }
    }
}

TEST(SkeletonMesh, PlacementGradientAndMirroringKeepTrianglesUpright) {
    VectorShapeDef d;
    d.type = VectorShapeType::RoundedRect;
    d.width = 1.0f;
    d.height = 2.0f;
    d.offset = {3.0f, 0.0f};
    d.rotation = 90.0f;
    d.scale = {-1.0f, 1.0f};  // mirrored: winding must be repaired
    d.gradient = true;
    d.fill = Color(0, 0, 0, 1);
    d.gradientColor = Color(1, 1, 1, 1);
    VectorMesh m;
    ASSERT_TRUE(VectorShape::Tessellate(d, m));
    for (size_t t = 0; t < m.TriangleCount(); ++t) EXPECT_GT(TriArea2(m, t), 0.0f);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const glm::vec2 p = m.positions[i];
        // rotated a quarter turn: 2 wide along x, 1 tall, centred at (3, 0)
        EXPECT_NEAR(std::fabs(p.x - 3.0f), 1.0f, 1.0f + 1e-4f);
        EXPECT_LE(std::fabs(p.y), 0.5f + 1e-4f);
        // the gradient runs along the shape's own height, now world x: black
        // at one end, white at the other, grey in the middle
        const float along = (3.0f - p.x + 1.0f) / 2.0f;
        EXPECT_NEAR(m.colors[i].r, along, 1e-3f) << p.x;
    }
}

TEST(SkeletonMesh, UnusableShapesAreRefusedWithAReason) {
    VectorShapeDef flat;
    flat.type = VectorShapeType::Ellipse;
    flat.width = 1.0f;
    flat.height = 0.0f;
    VectorShapeDef line;
    line.points = {{0, 0}, {1, 0}, {2, 0}};
    std::string error;
    VectorMesh m;
    EXPECT_FALSE(VectorShape::Tessellate(flat, m, &error));
    EXPECT_EQ(error, "ellipse needs a positive width and height");
    EXPECT_FALSE(VectorShape::Tessellate(line, m, &error));
    EXPECT_EQ(error, "polygon needs at least 3 distinct points");
    EXPECT_TRUE(m.positions.empty());
}

}  // namespace
}  // namespace gb
