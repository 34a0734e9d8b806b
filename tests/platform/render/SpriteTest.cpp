/*
 * Follows sprites from JSON text to triangles: parsing fills Sprite objects, the shared
 * SpriteLibrary keeps them by name, and UiImage and SpriteShape find them there to fill a
 * rectangle or stand in the world. Apart from the first test, which loads the assets folder, the
 * sprites come from JSON written in the test. Problems are seen through Log, whose count is
 * compared with one taken beforehand because it runs on across tests. The library is shared as
 * well, so the fixture clears it on both sides of a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/system/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShape.h"
#include "platform/system/Storage.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiFill.h"
#include "platform/ui/UiImage.h"
#include "support/TempFolder.h"

using namespace gb;

namespace {

struct Sprites : ::testing::Test {
    // Tests of other suites that run in the same process may leave sprites behind.
    void SetUp() override { SpriteLibrary::Get().Clear(); }
    void TearDown() override { SpriteLibrary::Get().Clear(); }
};

TEST_F(Sprites, ShippedSetLoadsCleanly) {
    testing_support::TempFolder folder;
    Storage storage(folder.path().string(), GB_ASSETS_DIR);
    // Taken before the load, so only problems that the shipped files cause can make the two counts
    // differ.
    const int before = Log::ProblemCount();
    SpriteLibrary& lib = SpriteLibrary::Get();
    lib.Load(storage);
    EXPECT_EQ(Log::ProblemCount(), before) << Log::LastProblem();
    for (const char* name : {"panel_rounded", "btn_normal", "btn_pressed", "btn_round", "bar_frame", "bar_fill_hp",
                             "icon_coin", "icon_gem", "icon_star", "icon_lock", "icon_close", "icon_pause",
                             "icon_back", "icon_arrow", "skill_frame", "skill_cooldown"}) {
        SCOPED_TRACE(name);
        const Sprite* s = lib.Peek(name);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->triangles.empty());
        // The vertices form a flat list, three to a triangle, so a remainder would mean a triangle
        // cut short.
        EXPECT_EQ(s->triangles.size() % 3, 0u);
    }
}

TEST_F(Sprites, ErrorsNameTheFileAndTheField) {
    // One broken text and a piece of the message it must give. The piece names the field by its
    // path within the file.
    struct Case {
        const char* text;
        const char* field;
    };
    const std::string shape = R"("shapes": [{"type": "ellipse", "radius": 10}])";
    // A file holding a single sprite is reported under "sprite", one holding a list under
    // "sprites[i]". An ellipse with neither radius nor width is reported at width. The points
    // (0,0), (1,1), (2,2) lie on one line and enclose no area, so the shape as a whole is at fault
    // and the path stops at shapes[0].
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {R"({"size": [10, 10], "shapes": [{"type": "ellipse", "radius": 5}]})", "sprite.name"},
        {R"({"name": "a", "shapes": []})", "sprite.shapes"},
        {R"({"name": "a", "size": [0, 5], "shapes": [{"type": "ellipse", "radius": 5}]})", "sprite.size"},
        {R"({"sprites": [{"name": "a", "shapes": [{"type": "blob"}]}]})", "sprites[0].shapes[0].type"},
        {R"({"sprites": [{"name": "a", "shapes": [{"type": "ellipse", "radius": 5, "fill": "#GG0000"}]}]})",
         "sprites[0].shapes[0].fill"},
        {R"({"name": "a", "shapes": [{"type": "ellipse"}]})", "sprite.shapes[0].width"},
        {R"({"name": "a", "shapes": [{"type": "polygon", "points": [[0, 0], [1]]}]})",
         "sprite.shapes[0].points[1]"},
        {R"({"name": "a", "shapes": [{"type": "polygon", "points": [[0, 0], [1, 1], [2, 2]]}]})",
         "sprite.shapes[0]"},
        {R"({"name": "a", "border": [1, 2], "shapes": [{"type": "ellipse", "radius": 5}]})", "sprite.border"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::unique_ptr<Sprite>> out;
        std::vector<std::string> errors;
        EXPECT_FALSE(Sprite::ParseFile(c.text, "ui/broken.json", out, &errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("ui/broken.json: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
        // Each text holds at most one sprite and that one is bad, so nothing may be handed out.
        EXPECT_TRUE(out.empty());
    }
    // One bad sprite does not take its neighbours down; the library logs it.
    const int before = Log::ProblemCount();
    // False means that something in the text was wrong, not that nothing was loaded: "good" is in
    // the library afterwards.
    EXPECT_FALSE(SpriteLibrary::Get().LoadText(
        R"({"sprites": [{"name": "good", )" + shape + R"(}, {"name": "bad", "shapes": [{"type": "x"}]}]})",
        "ui/mixed.json"));
    EXPECT_GT(Log::ProblemCount(), before);
    EXPECT_NE(Log::LastProblem().find("ui/mixed.json"), std::string::npos);
    EXPECT_NE(SpriteLibrary::Get().Peek("good"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get().Peek("bad"), nullptr);
}

TEST_F(Sprites, UnknownNameLogsOnceAndDrawsNothing) {
    Engine engine;
    UiImage* image = UiCanvas::CreateElement(engine.scene(), "I")->AddComponent<UiImage>();
    image->SetSprite("no_such_sprite");
    // Taken after SetSprite, so the one problem expected has to come from the lookups below.
    const int before = Log::ProblemCount();
    std::vector<Vertex2D> out;
    image->BuildGeometry({0, 0, 100, 100}, Color::White(), out);
    image->BuildGeometry({0, 0, 100, 100}, Color::White(), out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(SpriteLibrary::Get().Find("no_such_sprite"), nullptr);
    // Two builds and a Find ask for the same missing name, yet the count rises by one. An image
    // drawn every frame would otherwise flood the log.
    EXPECT_EQ(Log::ProblemCount(), before + 1);
}

TEST_F(Sprites, ImagesStretchOrNineSliceIntoTheirRect) {
    // A 100 × 100 square with a 20-unit border, drawn into 400 × 100.
    ASSERT_TRUE(SpriteLibrary::Get().LoadText(
        R"({"name": "sq", "size": [100, 100], "border": 20,
            "shapes": [{"type": "polygon", "points": [[-50, -50], [50, -50], [50, 50], [-50, 50]]},
                       {"type": "polygon", "points": [[30, 30], [50, 30], [50, 50], [30, 50]], "fill": "#FF0000"}]})",
        "test"));
    Engine engine;
    UiImage* image = UiCanvas::CreateElement(engine.scene(), "I")->AddComponent<UiImage>();
    image->SetSprite("sq");
    std::vector<Vertex2D> out;
    image->BuildGeometry({0, 0, 400, 100}, Color::White(), out);
    // Area adds up overlapping triangles: 40000 for the large square and 400 for the red one lying
    // on top of it.
    EXPECT_NEAR(UiFill::Area(out), 400.0f * 100.0f + 20.0f * 20.0f, 1.0f);  // the red corner keeps its size
    // Only the #FF0000 square has no green. It spans 30 to 50 in a sprite that ends at 50, so it
    // fills the 20-unit border and must land between 380 and 400.
    for (const Vertex2D& v : out)
        if (v.color.g == 0.0f) {
            EXPECT_GE(v.position.x, 380.0f - 1e-3f);  // top-right corner, y down
        }
    image->sliced = false;
    out.clear();
    image->BuildGeometry({0, 0, 400, 100}, Color::White(), out);
    // Without slicing x grows by 400 / 100 = 4 and y stays, so the red square becomes 80 by 20 and
    // the sum is 41600.
    EXPECT_NEAR(UiFill::Area(out), 40000.0f + 80.0f * 20.0f, 1.0f);  // stretched four times wider
    // Both axes now take the smaller of the scales 4 and 1, so the picture stays 100 wide and
    // starts at (400 - 100) / 2 = 150.
    image->preserveAspect = true;
    out.clear();
    image->BuildGeometry({0, 0, 400, 100}, Color::White(), out);
    // Starts far beyond the rectangle, so the first vertex replaces it.
    glm::vec2 lo(1e9f);
    for (const Vertex2D& v : out) lo = glm::min(lo, v.position);
    EXPECT_NEAR(lo.x, 150.0f, 1e-3f);  // a centred 100 × 100 square
}

TEST_F(Sprites, WorldShapeBoundsFollowTransformAndFlip) {
    // The pivot is the middle of the bottom edge, and 100 pixels make one unit, so the sprite is 1
    // by 1 unit with x from -0.5 to 0.5 and y from 0 to 1.
    ASSERT_TRUE(SpriteLibrary::Get().LoadText(
        R"({"name": "coin", "size": [100, 100], "pivot": [0.5, 0], "pixelsPerUnit": 100,
            "shapes": [{"type": "polygon", "points": [[-50, 0], [50, 0], [50, 100], [-50, 100]]}]})",
        "test"));
    Engine engine;
    GameObject* obj = engine.scene().CreateObject("Coin");
    SpriteShape* shape = obj->AddComponent<SpriteShape>();
    shape->SetSprite("coin");
    obj->transform().localPosition = {3.0f, 1.0f, 0.0f};
    obj->transform().localScale = {2.0f, 2.0f, 1.0f};
    Rect b = shape->SpriteBounds();
    // Scale 2 makes the half width 1, so the left edge is 3 - 1 = 2.
    EXPECT_NEAR(b.x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.y, 1.0f, 1e-4f);  // standing on its pivot
    EXPECT_NEAR(b.width, 2.0f, 1e-4f);
    EXPECT_NEAR(b.height, 2.0f, 1e-4f);
    // Mirrored about the pivot, the height of 2 runs downwards from y = 1, so the lower edge is 1
    // - 2 = -1.
    shape->flipY = true;
    EXPECT_NEAR(shape->SpriteBounds().y, -1.0f, 1e-4f);  // hangs below the pivot instead
    EXPECT_TRUE(shape->drawing());
    obj->SetActive(false);
    EXPECT_FALSE(shape->drawing());
}

}  // namespace
