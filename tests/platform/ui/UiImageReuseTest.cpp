// Images keep last frame's triangles while nothing they depend on changed.
// Each case draws an image, changes one thing, draws again and compares the
// triangles with those of an image that had that value from the start: a
// change the reuse misses shows up as the old picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/SpriteLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "support/FrameCapture.h"

using namespace gb;

namespace {

// Two small sprites: a sliced panel and a plain disc.
const char* const kSprites = R"({ "sprites": [
  { "name": "reuse_panel", "size": [120, 80], "border": [20, 20, 20, 20],
    "shapes": [ { "type": "roundedRect", "width": 116, "height": 76, "cornerRadius": 18,
                  "fill": "#2E9A3C", "gradient": "#7EE07A", "outline": 3, "outlineColor": "#14201A" } ] },
  { "name": "reuse_disc", "size": [64, 64],
    "shapes": [ { "type": "ellipse", "radius": 30, "fill": "#C03030", "outline": 2 } ] } ] })";

struct UiImageReuse : ::testing::Test {
    Engine engine;
    testing_support::FrameCapture capture{kSprites};

    // Gives every image a canvas of its own and makes it a direct child of that canvas, which
    // Frame relies on to find the canvas again. All images start out equal, so two of them can
    // differ only by what a test changes.
    UiImage* MakeImage() {
        GameObject* root = engine.scene().CreateObject("Canvas");
        root->AddComponent<UiCanvas>();
        GameObject* g = UiCanvas::CreateElement(engine.scene(), "Image", root);
        UiRect* r = g->GetComponent<UiRect>();
        r->SetAnchors({0, 0}, {0, 0});
        r->pivot = {0, 0};
        r->sizeDelta = {300, 120};
        r->SetAnchoredPosition({100, 200});
        UiImage* image = g->AddComponent<UiImage>();
        image->SetSprite("reuse_panel");
        return image;
    }
    // The triangles of this image's canvas for one frame, in window pixels.
    std::vector<Vertex2D> Frame(UiImage* image) {
        UiCanvas* canvas = image->transform().parent()->gameObject().GetComponent<UiCanvas>();
        // Layout runs before the triangles are asked for, so that a size or position changed since
        // the last frame is taken into account.
        canvas->UpdateLayout();
        return capture.Frame([canvas](Renderer& renderer) { canvas->AppendGeometry(renderer); });
    }
};

void ExpectSame(const std::vector<Vertex2D>& got, const std::vector<Vertex2D>& want, const std::string& what) {
    testing_support::FrameCapture::ExpectSame(got, want, what);
}

}  // namespace

// For each case the change is made once before an image's first frame and once after another image
// has already been drawn twice. Both must end up with the same triangles.
TEST_F(UiImageReuse, EveryChangeDrawsWhatAFreshImageDraws) {
    struct Case {
        const char* what;
        // The same function is applied to both images, so the moment of the change is the only
        // difference between them.
        std::function<void(UiImage*)> change;
    };
    // The cases cover the rectangle and transform, the tint and the alpha of a group, which is not
    // a field of the image at all, then the sprite and the drawing options. A new property that
    // affects the triangles needs a case here, or a missed change would go unnoticed.
    const Case cases[] = {
        {"resized", [](UiImage* i) { i->GetComponent<UiRect>()->sizeDelta = {180, 260}; }},
        {"moved", [](UiImage* i) { i->GetComponent<UiRect>()->SetAnchoredPosition({640, 90}); }},
        {"scaled", [](UiImage* i) { i->transform().localScale = {1.5f, 0.75f, 1.0f}; }},
        {"turned", [](UiImage* i) { i->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f}); }},
        {"tinted", [](UiImage* i) { i->color = Color(0.5f, 0.8f, 1.0f, 0.9f); }},
        {"faded by its group", [](UiImage* i) { i->gameObject().AddComponent<UiGroup>()->alpha = 0.4f; }},
        {"other sprite", [](UiImage* i) { i->SetSprite("reuse_disc"); }},
        {"no sprite", [](UiImage* i) { i->SetSprite(""); }},
        {"unknown sprite", [](UiImage* i) { i->SetSprite("reuse_missing"); }},
        {"kept aspect", [](UiImage* i) { i->preserveAspect = true; }},
        {"stretched", [](UiImage* i) { i->sliced = false; }},
        {"wider borders", [](UiImage* i) { i->borderScale = 2.0f; }},
        {"horizontal fill", [](UiImage* i) {
             i->fillMethod = UiFillMethod::Horizontal;
             i->fillAmount = 0.3f;
         }},
        {"vertical fill from the end", [](UiImage* i) {
             i->fillMethod = UiFillMethod::Vertical;
             i->fillAmount = 0.6f;
             i->fillFromEnd = true;
         }},
        {"radial wipe anticlockwise", [](UiImage* i) {
             i->fillMethod = UiFillMethod::Radial360;
             // 0.35 of a turn is 126 degrees, so the edge lies past the first quarter.
             i->fillAmount = 0.35f;
             i->fillClockwise = false;
         }},
    };
    for (const Case& c : cases) {
        UiImage* fresh = MakeImage();
        c.change(fresh);
        const std::vector<Vertex2D> want = Frame(fresh);
        // The wanted triangles are a copy and outlive the image. Clearing the scene lets the
        // second image start under the same conditions as the first.
        engine.scene().DestroyAll();

        UiImage* reused = MakeImage();
        const std::vector<Vertex2D> before = Frame(reused);
        // The second frame has two jobs: it shows that an unchanged image draws the same again,
        // and it makes sure there is something to reuse when the change comes.
        ExpectSame(Frame(reused), before, std::string(c.what) + ": an unchanged frame");
        c.change(reused);
        ExpectSame(Frame(reused), want, c.what);
        engine.scene().DestroyAll();
    }
}

TEST_F(UiImageReuse, AFillThatMovesEachFrameIsCutAgainEachFrame) {
    UiImage* bar = MakeImage();
    bar->fillMethod = UiFillMethod::Horizontal;
    std::vector<size_t> counts;
    // Starting from 0 also makes an empty first frame fail, since its right edge would stay at 0.
    float lastRight = 0.0f;
    // The amounts only rise, so the right edge has to move further out each time. Triangles kept
    // from the frame before would give the same edge again and fail the strict comparison.
    for (float amount : {0.2f, 0.5f, 0.9f}) {
        bar->fillAmount = amount;
        const std::vector<Vertex2D> v = Frame(bar);
        float right = 0.0f;
        for (const Vertex2D& p : v) right = std::max(right, p.position.x);
        EXPECT_GT(right, lastRight) << "fill " << amount;
        lastRight = right;
    }
}

TEST_F(UiImageReuse, ASpriteReplacedInPlaceIsDrawnAnew) {
    UiImage* image = MakeImage();
    // Drawn once before the replacement, so that the image has old triangles it could wrongly
    // keep.
    const std::vector<Vertex2D> before = Frame(image);
    // Same name, other shape: the library keeps the pointer and swaps the contents.
    ASSERT_TRUE(SpriteLibrary::Get().LoadText(R"({ "name": "reuse_panel", "size": [120, 80],
        "shapes": [ { "type": "ellipse", "width": 100, "height": 60, "fill": "#3050C0" } ] })",
                                              "replacement"));
    const std::vector<Vertex2D> after = Frame(image);
    // The panel and the ellipse differ in vertex count, so an equal count would point to the old
    // picture.
    EXPECT_NE(after.size(), before.size());
    // The first image is switched off before the comparison image is made; its triangles are
    // already copied into after.
    image->gameObject().SetActive(false);
    UiImage* fresh = MakeImage();
    const std::vector<Vertex2D> want = Frame(fresh);
    ExpectSame(after, want, "replaced sprite");
}
