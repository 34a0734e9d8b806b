/*
 * Checks how WindowViewport maps points between window pixels, a canvas 1080 units tall and a y-up
 * world. Each test builds its own viewport and sets the window size, safe insets or view before
 * reading a mapping, because the results depend on them. The window size fixes the letterbox and
 * the canvas width, and the view places the world on that canvas.
 */
#include <gtest/gtest.h>

#include "platform/window/WindowViewport.h"

using namespace gb;

namespace {

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(RenderMapping, CanvasFillsEveryShapeFrom4By3To21By9) {
    struct Case {
        glm::ivec2 window;
        PixelRect box;
        float canvasWidth;
    };
    // The canvas width is 1080 times the box's aspect, held between 4:3 and 21:9: 1560 x 720 gives
    // 1080 * 1560 / 720 = 2340. A window 2560 wide exceeds the limit of 2520 by 40 pixels, 20 for
    // each side.
    const Case cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}, 1920},
        {{1280, 720}, {0, 0, 1280, 720}, 1920},
        {{1560, 720}, {0, 0, 1560, 720}, 2340},  // 19.5:9 phone: no bars, a wider canvas
        {{1024, 768}, {0, 0, 1024, 768}, 1440},  // 4:3 tablet
        {{2560, 1080}, {20, 0, 2520, 1080}, 2520},  // wider than 21:9: bars beyond it only
        {{1080, 1080}, {0, 135, 1080, 810}, 1440},  // square: bars top and bottom
        {{0, -5}, {0, 0, 1, 1}, 1440},  // a minimised window must not divide by zero
    };
    for (const Case& c : cases) {
        WindowViewport v;
        v.SetWindowSize(c.window);
        EXPECT_EQ(v.letterbox(), c.box) << c.window.x << " x " << c.window.y;
        EXPECT_NEAR(v.canvasSize().y, 1080.0f, 1e-3f);
        EXPECT_NEAR(v.canvasSize().x, c.canvasWidth, 1.0f) << c.window.x << " x " << c.window.y;
    }
}

TEST(RenderMapping, WindowCanvasRoundTripAndSafeArea) {
    WindowViewport v;
    v.SetWindowSize({1560, 720});
    ExpectNear(v.canvasScale(), {1560.0f / 2340.0f, 720.0f / 1080.0f});
    ExpectNear(v.WindowToCanvas({0, 0}), {0, 0});
    ExpectNear(v.CanvasToWindow({2340, 1080}), {1560, 720});
    ExpectNear(v.WindowToCanvas(v.CanvasToWindow({123, 456})), {123, 456});
    EXPECT_TRUE(v.InsideLetterbox({10, 500}));

    // 60 window pixels at each side are 90 canvas pixels at this scale.
    v.SetSafeInsets({60, 0, 60, 30});
    // The scale is 720 / 1080 = 2/3, so the bottom inset of 30 pixels takes 45 units off the
    // height and the top stays at 0.
    const Rect safe = v.SafeCanvasRect();
    EXPECT_NEAR(safe.x, 90.0f, 1e-3f);
    EXPECT_NEAR(safe.y, 0.0f, 1e-3f);
    EXPECT_NEAR(safe.width, 2340.0f - 180.0f, 1e-2f);
    EXPECT_NEAR(safe.height, 1080.0f - 45.0f, 1e-2f);

    // Bars already keep the screen's edge clear: an inset narrower than them costs nothing.
    v.SetWindowSize({2600, 1080});
    v.SetSafeInsets({30, 0, 0, 0});
    // Each bar is (2600 - 2520) / 2 = 40 pixels wide and swallows the inset of 30. Window x 10
    // lies inside the left bar, so its canvas x is negative.
    EXPECT_NEAR(v.SafeCanvasRect().x, 0.0f, 1e-3f);
    EXPECT_LT(v.WindowToCanvas({10, 500}).x, 0.0f);
    EXPECT_FALSE(v.InsideLetterbox({10, 500}));
}

TEST(RenderMapping, WorldViewIsYUpAndScalesWithZoom) {
    WindowViewport v;
    ExpectNear(v.WorldToCanvas({0, 0}), {960, 540});
    // The view is 7.2 world units tall, so one unit is 1080 / 7.2 = 150 canvas units and 6.4 * 150
    // = 960.
    ExpectNear(v.WorldToCanvas({6.4f, 3.6f}), {1920, 0});  // top-right corner at zoom 1
    ExpectNear(v.WorldToCanvas({-6.4f, -3.6f}), {0, 1080});

    v.SetView({10, 2}, 2.0f);  // zoom 2 shows twice as much
    ExpectNear(v.WorldToCanvas({10, 2}), {960, 540});
    ExpectNear(v.WorldToCanvas({10 + 12.8f, 2 + 7.2f}), {1920, 0});
    const Rect visible = v.VisibleWorldRect();
    EXPECT_FLOAT_EQ(visible.x, 10 - 12.8f);
    EXPECT_FLOAT_EQ(visible.y, 2 - 7.2f);
    EXPECT_FLOAT_EQ(visible.width, 25.6f);
    ExpectNear(v.CanvasToWorld(v.WorldToCanvas({3.25f, -1.5f})), {3.25f, -1.5f});

    v.SetView({0, 0}, 0.0f);  // nonsense zoom is clamped rather than dividing by zero
    EXPECT_GT(v.viewZoom(), 0.0f);
}

TEST(RenderMapping, AWiderScreenShowsMoreWorldOfTheSameHeight) {
    WindowViewport v;
    v.SetWindowSize({1560, 720});
    const Rect visible = v.VisibleWorldRect();
    EXPECT_FLOAT_EQ(visible.height, 7.2f);
    EXPECT_NEAR(visible.width, 7.2f * 1560.0f / 720.0f, 1e-4f);
    ExpectNear(v.WorldToWindow({0, 0}), {780, 360});
    // The rect starts at its lowest world corner, which lands at the bottom left of the window,
    // where y is largest.
    ExpectNear(v.WorldToWindow({visible.x, visible.y}), {0, 720}, 1e-2f);
}

TEST(RenderMapping, LayerTransformMatchesPointMapping) {
    WindowViewport v;
    // An aspect of 1.25 is narrower than 4:3, so bars of 25 pixels sit above and below and the
    // offset has to include them.
    v.SetWindowSize({1000, 800});
    v.SetView({-3, 4}, 1.5f);
    const glm::vec2 points[] = {{0, 0}, {1.5f, -2}, {-7, 9}};
    for (RenderLayer layer : {RenderLayer::World, RenderLayer::Canvas, RenderLayer::Overlay}) {
        glm::vec2 scale, offset;
        v.LayerTransform(layer, &scale, &offset);
        for (glm::vec2 p : points) ExpectNear(p * scale + offset, v.LayerToWindow(layer, p));
    }
}
