/*
 * Checks how the renderer turns submitted shapes into draw calls, using a headless video backend
 * that records textures, vertex counts and uploads instead of showing anything. Most tests submit
 * shapes to a Renderer, call Draw once with the window mapping, then read the backend's stats or
 * the transformed vertices of the frame. A rectangle counts as 6 vertices, two triangles, which is
 * the unit behind the expected numbers. The last test goes through RenderSystem and Drawable
 * instead, and there the mapping is the shared WindowViewport::Main().
 */
#include <gtest/gtest.h>

#include "platform/render/Drawable.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/window/VideoBackendHeadless.h"
#include "platform/window/WindowViewport.h"

using namespace gb;

namespace {

// googletest builds a fresh fixture for each TEST_F, so stats and textures start empty every time
// and one test's counts can't leak into another.
struct RenderBatch : ::testing::Test {
    VideoBackendHeadless video;
    WindowViewport mapping;
    Renderer renderer;

    void SetUp() override {
        renderer.SetVideo(&video);
        renderer.Begin();
    }
    // The texture id goes straight into the state without any texture being created, so ids such
    // as 1 or 7 are only labels to look for in the recorded calls.
    void Rect(RenderLayer layer, int order, TextureId texture, float x = 0) {
        DrawState s(layer, order, texture);
        renderer.FillRect(s, {x, 0, 10, 10}, Color::White());
    }
    // Black matters here: another background colour adds a quad of its own, which would raise the
    // vertex counts and shift the vertex indices the tests rely on.
    void Draw() { renderer.Draw(video, mapping, Color::Black()); }
};

}  // namespace

TEST_F(RenderBatch, MergesConsecutiveRunsWithTheSameTexture) {
    Rect(RenderLayer::Canvas, 0, 1);
    Rect(RenderLayer::Canvas, 0, 1);
    Rect(RenderLayer::Canvas, 0, 2);
    Rect(RenderLayer::Canvas, 0, 1);
    Draw();
    EXPECT_EQ(video.stats().callTextures, (std::vector<TextureId>{1, 2, 1}));
    EXPECT_EQ(video.stats().callVertices, (std::vector<int>{12, 6, 6}));
}

// Layer outranks order: World at order 100 still comes first and Overlay at -5 last. Within
// Canvas, order 0 (texture 2) precedes order 5, whose three rectangles keep their submission
// sequence 1, 4, 1 and so need three calls.
TEST_F(RenderBatch, DrawsLayersThenOrderThenSubmission) {
    Rect(RenderLayer::Overlay, -5, 7);
    Rect(RenderLayer::Canvas, 5, 1);
    Rect(RenderLayer::Canvas, 0, 2);
    Rect(RenderLayer::World, 100, 3);
    Rect(RenderLayer::Canvas, 5, 4);
    Rect(RenderLayer::Canvas, 5, 1);  // same texture as an earlier run of its order, but not adjacent
    Draw();
    EXPECT_EQ(video.stats().callTextures, (std::vector<TextureId>{3, 2, 1, 4, 1, 7}));
}

TEST_F(RenderBatch, BlendAndClipSplitBatches) {
    DrawState additive(RenderLayer::Canvas);
    additive.blend = BlendMode::Additive;
    DrawState clipped(RenderLayer::Canvas);
    clipped.clip = true;
    clipped.clipRect = {100, 100, 200, 50};
    renderer.FillRect(DrawState(RenderLayer::Canvas), {0, 0, 5, 5}, Color::White());
    renderer.FillRect(additive, {0, 0, 5, 5}, Color::White());
    renderer.FillRect(clipped, {110, 110, 5, 5}, Color::White());
    renderer.FillRect(clipped, {119, 119, 5, 5}, Color::White());
    Draw();
    EXPECT_EQ(video.stats().drawCalls, 3);  // plain, additive, and the two clipped runs together
}

TEST_F(RenderBatch, UntexturedRunsJoinABatchWhoseTextureHasAWhiteTexel) {
    RendererTexture atlas(8, 8), plain(8, 8);
    atlas.SetWhiteTexel({0.25f, 0.25f});
    DrawState a(RenderLayer::Canvas), p(RenderLayer::Canvas);
    a.texture = renderer.Texture(atlas);
    p.texture = renderer.Texture(plain);
    renderer.FillRect(DrawState(RenderLayer::Canvas), {0, 0, 5, 5}, Color::White());  // before: taken in
    renderer.DrawImage(a, {10, 10, 5, 5}, {0.5f, 0.5f, 0.5f, 0.5f}, Color::White());
    renderer.FillRect(DrawState(RenderLayer::Canvas), {20, 0, 5, 5}, Color::White());  // after: joins
    renderer.DrawImage(p, {30, 10, 5, 5}, {0, 0, 1, 1}, Color::White());                // no white texel
    renderer.FillRect(DrawState(RenderLayer::Canvas), {40, 0, 5, 5}, Color::White());
    Draw();
    EXPECT_EQ(video.stats().callTextures, (std::vector<TextureId>{a.texture, p.texture, 0}));
    // The first call holds the untextured quad, the atlas picture and the second untextured quad,
    // 3 x 6 = 18 vertices. The final fill follows a texture without a white texel, so it gets its
    // own call with texture 0.
    EXPECT_EQ(video.stats().callVertices, (std::vector<int>{18, 6, 6}));
    const auto& v = video.frameVertices();
    EXPECT_EQ(v[0].uv, glm::vec2(0.25f));   // the untextured quad samples the white texel
    EXPECT_EQ(v[6].uv, glm::vec2(0.5f));    // the picture keeps its own coordinates
    EXPECT_EQ(v[12].uv, glm::vec2(0.25f));
}

TEST_F(RenderBatch, TrianglesOutsideTheVisibleAreaOrTheirClipAreLeftOut) {
    DrawState clipped(RenderLayer::Canvas);
    clipped.clip = true;
    clipped.clipRect = {100, 100, 50, 50};
    renderer.FillRect(DrawState(RenderLayer::Canvas), {-50, 10, 20, 20}, Color::White());  // left of the screen
    renderer.FillRect(DrawState(RenderLayer::Canvas), {1910, 1070, 20, 20}, Color::White());  // reaches in
    renderer.FillRect(clipped, {10, 10, 20, 20}, Color::White());                              // outside its clip
    renderer.FillRect(clipped, {120, 120, 5, 5}, Color::White());
    Draw();
    // Two of the four rectangles survive, the one reaching in at the corner and the one inside its
    // clip: 2 x 6 = 12 vertices. The other two account for the 4 culled triangles.
    EXPECT_EQ(video.stats().vertices, 12);
    EXPECT_EQ(renderer.lastCulledTriangles(), 4);
}

TEST_F(RenderBatch, TransformsEachLayerIntoTheLetterbox) {
    video.SetOutputSize({3000, 1080});  // wider than 21:9: bars of 240 px at each side
    // The mapping is separate from the backend, so it has to be told the new size before drawing
    // or positions would follow the old window.
    mapping.SetWindowSize(video.OutputSize());
    mapping.SetView({1, 1}, 1.0f);
    renderer.FillTriangle(DrawState(RenderLayer::World), {1, 1}, {2, 1}, {1, 2}, Color::White());
    renderer.FillTriangle(DrawState(RenderLayer::Canvas), {0, 0}, {1920, 0}, {0, 1080}, Color::White());
    Draw();
    const auto& v = video.frameVertices();
    ASSERT_EQ(v.size(), 6u);
    // The 21:9 picture is 1080 x 21 / 9 = 2520 px wide, leaving (3000 - 2520) / 2 = 240 px per
    // bar, so its centre is 240 + 1260 = 1500. Vertices 0 to 2 are the World triangle because that
    // layer sorts first.
    EXPECT_FLOAT_EQ(v[0].position.x, 1500);  // the view centre lands mid-window
    EXPECT_FLOAT_EQ(v[0].position.y, 540);
    EXPECT_FLOAT_EQ(v[1].position.x, 1500 + 150);  // 150 px per unit at zoom 1 on a 1080-high picture
    EXPECT_FLOAT_EQ(v[2].position.y, 540 - 150);   // world y up is window y down
    EXPECT_FLOAT_EQ(v[3].position.x, 240);         // canvas origin after the left bar
    EXPECT_FLOAT_EQ(v[4].position.x, 240 + 1920);
}

TEST_F(RenderBatch, NonBlackBackgroundFillsOnlyTheLetterboxAndJoinsTheFirstBatch) {
    video.SetOutputSize({3000, 1080});
    mapping.SetWindowSize(video.OutputSize());
    Rect(RenderLayer::World, 0, 0);
    renderer.Draw(video, mapping, Color(0.2f, 0.3f, 0.4f));
    // Six vertices of background plus six of the rectangle, in one call because both are
    // untextured. The background comes first, so vertex 0 is its corner at the edge of the left
    // bar.
    EXPECT_EQ(video.stats().callVertices, (std::vector<int>{12}));
    EXPECT_FLOAT_EQ(video.frameVertices()[0].position.x, 240);
}

TEST_F(RenderBatch, PartialTrianglesAreDroppedNotDrawnAsGarbage) {
    const Vertex2D four[4] = {{{10, 10}, Color::White(), {}}, {{20, 10}, Color::White(), {}},
                              {{10, 20}, Color::White(), {}}, {{5, 5}, Color::White(), {}}};
    renderer.Submit(DrawState(RenderLayer::Canvas), four, 4);
    renderer.Append(DrawState(RenderLayer::Canvas), [](std::vector<Vertex2D>& out) { out.resize(out.size() + 2); });
    // Four vertices are cut to one whole triangle, and the two appended ones make none, so the
    // second submission leaves no command behind.
    EXPECT_EQ(renderer.commandCount(), 1);
    Draw();
    EXPECT_EQ(video.stats().vertices, 3);
}

TEST_F(RenderBatch, TexturesAreCreatedOncePerBackendAndUploadOnlyWhenDirty) {
    RendererTexture picture(8, 8);
    const TextureId first = renderer.Texture(picture);
    // Id 0 stands for untextured drawing, so a real texture must never receive it.
    EXPECT_NE(first, 0u);
    EXPECT_EQ(renderer.Texture(picture), first);
    Draw();
    EXPECT_EQ(video.uploadCount(), 0);  // created with its pixels; nothing changed since

    renderer.Begin();
    picture.SetPixel(3, 3, 255, 0, 0, 255);
    renderer.Texture(picture);
    Draw();
    EXPECT_EQ(video.uploadCount(), 1);
    EXPECT_FALSE(picture.dirty());

    // A texture made in a backend that is gone must be made again, not reused by id.
    VideoBackendHeadless other;
    renderer.SetVideo(&other);
    renderer.Begin();
    renderer.Texture(picture);
    EXPECT_EQ(other.textureCount(), 1);
}

TEST(RenderSystemTest, DrawsRegisteredDrawablesWithTheSourcedView) {
    struct Square : Drawable {
        int drawn = 0;
        Drawable* removeDuringDraw = nullptr;
        void AppendGeometry(Renderer& r) override {
            ++drawn;
            r.FillRect(drawState(), {0, 0, 1, 1}, Color::White());
            if (removeDuringDraw) removeDuringDraw->SetDrawing(false);
        }
    };
    VideoBackendHeadless video({1280, 720});
    RenderSystem system(video);
    Square a, b, hidden;
    a.SetDrawing(true);
    b.SetDrawing(true);
    a.removeDuringDraw = &b;  // switching another drawable off mid-draw is safe
    system.SetViewSource([](glm::vec2* centre, float* zoom) {
        *centre = {5, 0};
        *zoom = 2;
        return true;
    });
    system.RenderFrame(true);
    EXPECT_EQ(a.drawn, 1);
    // a is drawn first and switches b off before its turn, so b must be skipped within the same
    // frame, not just from the next one.
    EXPECT_EQ(b.drawn, 0);
    EXPECT_EQ(hidden.drawn, 0);
    EXPECT_EQ(WindowViewport::Main().windowSize(), glm::ivec2(1280, 720));
    EXPECT_FLOAT_EQ(WindowViewport::Main().viewZoom(), 2.0f);
    EXPECT_EQ(video.stats().drawCalls, 1);
    a.SetDrawing(false);
    // The main viewport is shared by the whole process, so it is reset to keep this size and zoom
    // out of later tests.
    WindowViewport::Main() = WindowViewport();
}
