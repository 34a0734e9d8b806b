// Vector sprites rendered into atlas pixels: the rasteriser's coverage and
// blending, the reuse of pixels across nearby scales, and images drawing
// from the pixels as a handful of textured quads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "support/FrameCapture.h"

using namespace gb;

namespace {

// A square of `colour` from (x0, y0) to (x1, y1), as two triangles sharing a diagonal.
void Square(std::vector<Vertex2D>& out, float x0, float y0, float x1, float y1, Color colour) {
    const Vertex2D a{{x0, y0}, colour, {}}, b{{x1, y0}, colour, {}}, c{{x1, y1}, colour, {}}, d{{x0, y1}, colour, {}};
    out.insert(out.end(), {a, b, c, a, c, d});
}

struct Pixels {
    int width, height;
    std::vector<uint8_t> rgba;
    Pixels(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Straight-alpha "over" of one colour onto an opaque background channel.
float Over(float src, float alpha, float dst) { return src * alpha + dst * (1.0f - alpha); }

}  // namespace

TEST(SpriteRaster, CoversTheInsideOnceAndLeavesTheOutsideClear) {
    std::vector<Vertex2D> tris;
    Square(tris, 1, 1, 3, 3, Color(1, 0, 0, 0.5f));  // translucent, so a seam drawn twice would show
    Pixels px(4, 4);
    // Sprite point (0, 4) at the top-left, one pixel per unit: the square fills pixels 1..2.
    SpriteAtlas::Rasterize(tris, {0, 4}, {1, 1}, 4, 4, px.rgba.data(), 16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
            EXPECT_EQ(px.at(x, y)[3], inside ? 128 : 0);
            if (inside) {
                EXPECT_EQ(px.at(x, y)[0], 255);
            }
        }
}

TEST(SpriteRaster, TranslucentPixelsLookLikeTheTrianglesBlendedOneByOne) {
    // A blue square half over a red one; drawn at 60 % each, triangle by
    // triangle, over grey. The pixels made with that alpha, drawn opaque over
    // the same grey, must give the same colour where both overlap.
    std::vector<Vertex2D> tris;
    Square(tris, 0, 0, 4, 4, Color(1, 0, 0, 1));
    Square(tris, 2, 0, 4, 4, Color(0, 0, 1, 0.5f));
    const float alpha = 0.6f, grey = 0.5f;
    Pixels px(4, 4);
    SpriteAtlas::Rasterize(tris, {0, 4}, {1, 1}, 4, 4, px.rgba.data(), 16, alpha);
    const uint8_t* p = px.at(3, 2);
    const float a = p[3] / 255.0f;
    const float got[3] = {Over(p[0] / 255.0f, a, grey), Over(p[1] / 255.0f, a, grey), Over(p[2] / 255.0f, a, grey)};
    const float red = Over(1, alpha, grey), green = Over(0, alpha, grey), blue = Over(0, alpha, grey);
    const float want[3] = {Over(0, 0.5f * alpha, red), Over(0, 0.5f * alpha, green), Over(1, 0.5f * alpha, blue)};
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(got[ch], want[ch], 2.0f / 255.0f) << "channel " << ch;
}

TEST(SpriteAtlasCache, NearbyScalesShareOnePictureAndFarOnesGetTheirOwn) {
    Sprite sprite;
    Square(sprite.triangles, -10, -10, 10, 10, Color(0, 1, 0, 1));
    sprite.meshMin = {-10, -10};
    sprite.meshMax = {10, 10};
    sprite.serial = 987654;
    SpriteAtlas& atlas = SpriteAtlas::Shared();
    const SpriteAtlas::Entry* a = atlas.Find(sprite, {1.02f, 1.02f});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(atlas.Find(sprite, {1.1f, 1.05f}), a);  // a button's press reuses it
    const SpriteAtlas::Entry* bigger = atlas.Find(sprite, {1.5f, 1.5f});
    ASSERT_NE(bigger, nullptr);
    EXPECT_NE(bigger, a);
    EXPECT_GE(bigger->scale.x, 1.5f);
    EXPECT_LT(bigger->scale.x, 1.5f * 1.2f);
    EXPECT_NE(atlas.Find(sprite, {1.02f, 1.02f}, 0.5f), a);  // a translucent copy is a picture of its own
    EXPECT_EQ(atlas.Find(sprite, {200, 200}), nullptr) << "too large for a page: drawn as triangles";

    // The block's corners map to its pixels in the page, and hold the sprite's colour inside.
    const float k = 1.0f / TextureAtlas::kPageSize;
    EXPECT_FLOAT_EQ(a->Uv(a->topLeft).x, a->origin.x * k);
    EXPECT_FLOAT_EQ(a->Uv(a->BottomRight()).y, (a->origin.y + a->size.y) * k);
    const RendererTexture& page = TextureAtlas::Shared().page(a->page);
    const glm::vec2 mid = a->Uv({0, 0}) * static_cast<float>(TextureAtlas::kPageSize);
    const uint8_t* texel = &page.pixels()[(static_cast<size_t>(mid.y) * page.width() + static_cast<size_t>(mid.x)) * 4];
    EXPECT_EQ(texel[1], 255);
    EXPECT_EQ(texel[3], 255);
}

namespace {

const char* const kPanel = R"({ "sprites": [
  { "name": "atlas_panel", "size": [120, 80], "border": [20, 20, 20, 20],
    "shapes": [ { "type": "roundedRect", "width": 116, "height": 76, "cornerRadius": 18,
                  "fill": "#2E9A3C", "gradient": "#7EE07A", "outline": 3, "outlineColor": "#14201A" } ] } ] })";

}  // namespace

TEST(SpriteAtlasImages, ImagesDrawTheirPixelsAsQuadsOverTheSameArea) {
    Engine engine;
    testing_support::FrameCapture capture{kPanel};
    GameObject* root = engine.scene().CreateObject("Canvas");
    UiCanvas* canvas = root->AddComponent<UiCanvas>();
    GameObject* g = UiCanvas::CreateElement(engine.scene(), "Image", root);
    UiRect* r = g->GetComponent<UiRect>();
    r->SetAnchors({0, 0}, {0, 0});
    r->pivot = {0, 0};
    r->sizeDelta = {400, 150};
    r->SetAnchoredPosition({100, 200});
    UiImage* image = g->AddComponent<UiImage>();
    image->SetSprite("atlas_panel");
    canvas->UpdateLayout();

    const std::vector<Vertex2D> drawn =
        capture.Frame([canvas](Renderer& renderer) { canvas->AppendGeometry(renderer); });
    // Nine quads, one per slice, textured from an atlas page.
    ASSERT_EQ(drawn.size(), 54u);
    ASSERT_EQ(capture.video.stats().callTextures.size(), 1u);
    EXPECT_NE(capture.video.stats().callTextures[0], 0u);

    // Over the same area as the vector triangles (give or take the margin pixel).
    std::vector<Vertex2D> triangles;
    image->BuildGeometry(r->rect(), Color::White(), triangles);
    glm::vec2 lo(1e9f), hi(-1e9f), tlo(1e9f), thi(-1e9f);
    for (const Vertex2D& v : drawn) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    for (const Vertex2D& v : triangles) tlo = glm::min(tlo, v.position), thi = glm::max(thi, v.position);
    const float canvasToWindow = capture.mapping.WindowPixelsPerUnit(RenderLayer::Canvas);
    const glm::vec2 offset(capture.mapping.letterbox().x, capture.mapping.letterbox().y);
    EXPECT_NEAR(lo.x, tlo.x * canvasToWindow + offset.x, 2.0f);
    EXPECT_NEAR(hi.x, thi.x * canvasToWindow + offset.x, 2.0f);
    EXPECT_NEAR(lo.y, tlo.y * canvasToWindow + offset.y, 2.0f);
    EXPECT_NEAR(hi.y, thi.y * canvasToWindow + offset.y, 2.0f);
    engine.scene().DestroyAll();
}
