/*
 * Checks how a partly filled image is cut: straight from either side, upwards, and as a sweep
 * around the centre. Most tests go through UiImage::BuildGeometry, while the last calls the
 * clipping function directly with its own triangles. Results are judged by total area and outer
 * bounds and not by a list of vertices, so the same shape may be split into triangles in another
 * way. Here y grows downwards, which makes 150 the bottom edge of the rectangle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFill.h"
#include "platform/ui/UiImage.h"

using namespace gb;

namespace {

// A 200 × 100 plain rectangle at (100, 50).
struct Fill : ::testing::Test {
    Engine engine;
    UiImage* image = nullptr;
    const Rect rect{100, 50, 200, 100};
    void SetUp() override {
        image = UiCanvas::CreateElement(engine.scene(), "Bar")->AddComponent<UiImage>();
    }
    std::vector<Vertex2D> Build(UiFillMethod method, float amount, bool fromEnd = false) {
        // Sets these three fields anew on each call, so nothing carries over from an earlier one.
        // fillClockwise is not among them and stays as the test left it.
        image->fillMethod = method;
        image->fillAmount = amount;
        image->fillFromEnd = fromEnd;
        std::vector<Vertex2D> out;
        image->BuildGeometry(rect, Color::White(), out);
        return out;
    }
    static glm::vec2 Lo(const std::vector<Vertex2D>& v) {
        // Starts beyond any real position. With no vertices this value is returned as it is, which
        // is why the tests skip the bounds when the amount is 0.
        glm::vec2 lo(1e9f);
        for (const auto& p : v) lo = glm::min(lo, p.position);
        return lo;
    }
    static glm::vec2 Hi(const std::vector<Vertex2D>& v) {
        glm::vec2 hi(-1e9f);
        for (const auto& p : v) hi = glm::max(hi, p.position);
        return hi;
    }
};

TEST_F(Fill, HorizontalAndVerticalCutTheRectangle) {
    const float full = 200.0f * 100.0f;
    for (float amount : {0.0f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(amount);
        const auto left = Build(UiFillMethod::Horizontal, amount);
        EXPECT_NEAR(UiFill::Area(left), full * amount, 0.5f);
        if (amount > 0.0f) {
            EXPECT_NEAR(Lo(left).x, 100.0f, 1e-3f);
            // An amount of 0.25 keeps x from 100 to 150; filled from the end it keeps 250 to 300.
            EXPECT_NEAR(Hi(left).x, 100.0f + 200.0f * amount, 1e-3f);
        }
        const auto right = Build(UiFillMethod::Horizontal, amount, true);
        EXPECT_NEAR(UiFill::Area(right), full * amount, 0.5f);
        if (amount > 0.0f) {
            EXPECT_NEAR(Lo(right).x, 300.0f - 200.0f * amount, 1e-3f);
        }
        const auto up = Build(UiFillMethod::Vertical, amount);
        EXPECT_NEAR(UiFill::Area(up), full * amount, 0.5f);
        if (amount > 0.0f) {
            EXPECT_NEAR(Lo(up).y, 150.0f - 100.0f * amount, 1e-3f);  // rises from the bottom
        }
    }
}

TEST_F(Fill, RadialSweepsClockwiseFromTwelveOClock) {
    const float full = 200.0f * 100.0f;
    struct Case {
        float amount;
        float area;  // of the 200 × 100 rectangle swept from its centre
    };
    // A quarter turn from straight up covers the top-right quarter exactly.
    const Case cases[] = {{0.0f, 0.0f}, {0.25f, full * 0.25f}, {0.5f, full * 0.5f}, {1.0f, full},
                          {0.125f, 0.5f * 50.0f * 50.0f}};  // 45°: a right triangle of legs 50
    // At 0.125 the edge leaves the centre (200, 100) at 45° and meets the top at (250, 50), so the
    // swept area is 1250.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const auto v = Build(UiFillMethod::Radial360, c.amount);
        EXPECT_NEAR(UiFill::Area(v), c.area, 1.0f);
    }
    const auto quarter = Build(UiFillMethod::Radial360, 0.25f);
    EXPECT_NEAR(Lo(quarter).x, 200.0f, 1e-3f);  // right half
    EXPECT_NEAR(Hi(quarter).y, 100.0f, 1e-3f);  // top half
    // Build leaves this flag alone, so it holds for the call below.
    image->fillClockwise = false;
    const auto ccw = Build(UiFillMethod::Radial360, 0.25f);
    EXPECT_NEAR(Hi(ccw).x, 200.0f, 1e-3f);  // the top-left quarter instead
    EXPECT_NEAR(UiFill::Area(ccw), full * 0.25f, 1.0f);
}

TEST_F(Fill, ClippedGeometryKeepsInterpolatedColours) {
    // A left-to-right black-to-white strip cut at half is grey at its new edge.
    const Vertex2D strip[6] = {{{0, 0}, Color::Black(), {}},   {{100, 0}, Color::White(), {}},
                               {{100, 10}, Color::White(), {}}, {{0, 0}, Color::Black(), {}},
                               {{100, 10}, Color::White(), {}}, {{0, 10}, Color::Black(), {}}};
    std::vector<Vertex2D> out;
    // Cutting the 100 by 10 strip at half leaves 50 by 10, an area of 500.
    UiFill::ClipHorizontal(strip, 6, 0, 100, 0.5f, false, out);
    EXPECT_NEAR(UiFill::Area(out), 500.0f, 1e-3f);
    // The limit just under 50 picks the vertices on the new edge and leaves room for rounding.
    // Halfway between black and white, red must be 0.5.
    for (const Vertex2D& v : out)
        if (v.position.x > 49.9f) {
            EXPECT_NEAR(v.color.r, 0.5f, 1e-4f);
        }
}

}  // namespace
