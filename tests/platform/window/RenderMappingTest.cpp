#include <gtest/gtest.h>

#include "platform/window/WindowViewport.h"

using namespace gb;

namespace {

void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace

TEST(RenderMapping, LetterboxKeeps16By9WithCentredBars) {
    struct Case {
        glm::ivec2 window;
        PixelRect box;
    };
    const Case cases[] = {
        {{1920, 1080}, {0, 0, 1920, 1080}},
        {{1280, 720}, {0, 0, 1280, 720}},
        {{2560, 1080}, {320, 0, 1920, 1080}},  // wide phone: bars left and right
        {{1080, 1080}, {0, 236, 1080, 608}},   // square: bars top and bottom (607.5 rounds up)
        {{800, 600}, {0, 75, 800, 450}},
        {{0, -5}, {0, 0, 1, 1}},  // a minimised window must not divide by zero
    };
    for (const Case& c : cases) {
        WindowViewport v;
        v.SetWindowSize(c.window);
        EXPECT_EQ(v.letterbox(), c.box) << c.window.x << " x " << c.window.y;
    }
}

TEST(RenderMapping, WindowCanvasRoundTripAndBars) {
    WindowViewport v;
    v.SetWindowSize({2560, 1080});
    ExpectNear(v.WindowToCanvas({320, 0}), {0, 0});
    ExpectNear(v.WindowToCanvas({1280, 540}), {960, 540});
    ExpectNear(v.CanvasToWindow({1920, 1080}), {2240, 1080});
    // A touch on a bar lies outside the canvas and outside the letterbox.
    EXPECT_LT(v.WindowToCanvas({100, 500}).x, 0.0f);
    EXPECT_FALSE(v.InsideLetterbox({100, 500}));
    EXPECT_TRUE(v.InsideLetterbox({400, 500}));

    v.SetWindowSize({960, 720});  // half-size canvas, bars above and below
    ExpectNear(v.canvasScale(), {0.5f, 0.5f});
    ExpectNear(v.CanvasToWindow({960, 540}), {480, 360});
    ExpectNear(v.WindowToCanvas(v.CanvasToWindow({123, 456})), {123, 456});
}

TEST(RenderMapping, WorldViewIsYUpAndScalesWithZoom) {
    WindowViewport v;
    ExpectNear(v.WorldToCanvas({0, 0}), {960, 540});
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

TEST(RenderMapping, LayerTransformMatchesPointMapping) {
    WindowViewport v;
    v.SetWindowSize({1000, 800});
    v.SetView({-3, 4}, 1.5f);
    const glm::vec2 points[] = {{0, 0}, {1.5f, -2}, {-7, 9}};
    for (RenderLayer layer : {RenderLayer::World, RenderLayer::Canvas, RenderLayer::Overlay}) {
        glm::vec2 scale, offset;
        v.LayerTransform(layer, &scale, &offset);
        for (glm::vec2 p : points) ExpectNear(p * scale + offset, v.LayerToWindow(layer, p));
    }
}
