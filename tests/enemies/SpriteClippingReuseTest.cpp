// A clipped bar keeps last frame's triangles while nothing it depends on
// changed. Each case changes one thing between two frames and compares the
// triangles with those of a bar that had that value from the start.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "enemies/SpriteClipping.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/FrameCapture.h"

namespace gb {
namespace {

// The two sprites share size and scale (200 by 30 pixels at 100 per unit, so 2 by 0.3 units) and
// differ in shape and fill, so triangles left over from the first would show after a swap.
const char* const kSprites = R"({ "sprites": [
  { "name": "reuse_bar", "size": [200, 30], "pixelsPerUnit": 100,
    "shapes": [ { "type": "capsule", "width": 196, "height": 26, "fill": "#D03030", "outline": 2 } ] },
  { "name": "reuse_bar_gold", "size": [200, 30], "pixelsPerUnit": 100,
    "shapes": [ { "type": "roundedRect", "width": 190, "height": 24, "cornerRadius": 8, "fill": "#E0B030" } ] } ] })";

struct SpriteClippingReuse : ::testing::Test {
    Engine engine;
    testing_support::FrameCapture capture{kSprites};

    // The bar sits under a holder, which puts it at (1.5, 2.25) in the world and lets a case move
    // the parent alone.
    SpriteClipping* MakeBar() {
        GameObject* holder = engine.scene().CreateObject("Holder");
        holder->transform().localPosition = {1.0f, 2.0f, 0.0f};
        GameObject* g = engine.scene().CreateObject("Bar", &holder->transform());
        g->transform().localPosition = {0.5f, 0.25f, 0.0f};
        SpriteClipping* bar = g->AddComponent<SpriteClipping>();
        bar->SetSprite("reuse_bar");
        bar->clip = 0.7f;
        return bar;
    }
    std::vector<Vertex2D> Frame(SpriteClipping* bar) {
        return capture.Frame([bar](Renderer& renderer) { bar->AppendGeometry(renderer); });
    }
};

TEST_F(SpriteClippingReuse, EveryChangeDrawsWhatAFreshBarDraws) {
    struct Case {
        const char* what;
        std::function<void(SpriteClipping*)> change;
    };
    // In the parent case the bar's own local values stay the same while its world position goes
    // from (1.5, 2.25) to (4.5, -0.75), so comparing local values alone would miss the change.
    const Case cases[] = {
        {"drained", [](SpriteClipping* b) { b->clip = 0.25f; }},
        {"emptied", [](SpriteClipping* b) { b->clip = 0.0f; }},
        {"tinted", [](SpriteClipping* b) { b->color = Color(0.4f, 1.0f, 0.4f, 0.8f); }},
        {"moved", [](SpriteClipping* b) { b->transform().localPosition = {-2.0f, 0.5f, 0.0f}; }},
        {"carried by its parent", [](SpriteClipping* b) { b->transform().parent()->localPosition = {4.0f, -1.0f, 0.0f}; }},
        {"scaled", [](SpriteClipping* b) { b->transform().localScale = {2.0f, 1.0f, 1.0f}; }},
        {"other sprite", [](SpriteClipping* b) { b->SetSprite("reuse_bar_gold"); }},
    };
    for (const Case& c : cases) {
        SpriteClipping* fresh = MakeBar();
        // The change comes before the first draw, so this bar has no earlier triangles to reuse
        // and serves as the reference.
        c.change(fresh);
        const std::vector<Vertex2D> want = Frame(fresh);
        // Emptying the scene lets the second bar start from the same conditions as the first.
        engine.scene().DestroyAll();

        SpriteClipping* reused = MakeBar();
        const std::vector<Vertex2D> before = Frame(reused);
        // A second frame without any change takes the reuse path first, so the change below meets
        // triangles that were already kept once.
        EXPECT_EQ(Frame(reused).size(), before.size()) << c.what;
        c.change(reused);
        testing_support::FrameCapture::ExpectSame(Frame(reused), want, c.what);
        engine.scene().DestroyAll();
    }
}

}  // namespace
}  // namespace gb
