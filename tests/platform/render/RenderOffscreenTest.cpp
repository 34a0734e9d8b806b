#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/window/VideoBackendHeadless.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/window/WindowViewport.h"
#include "window/RenderScene.h"

using namespace gb;

// The SDL software surface draws the same picture as a window, with no
// display, so the real pixels of shapes, letterboxing and text are checked here.
TEST(RenderOffscreen, ScreenshotShowsShapesTextAndBars) {
    VideoDef def;
    def.offscreen = true;
    def.width = 800;  // wider than 16:9: bars left and right
    def.height = 360;
    auto video = VideoBackendSdl::Create(def);
    ASSERT_NE(video, nullptr);
    {
        RenderSystem system(*video);
        system.SetBackground(gbtest::kSceneBackground);
        gbtest::RenderScene scene;
        scene.SetDrawing(true);

        const std::string path = (std::filesystem::temp_directory_path() / "gb_render_offscreen.png").string();
        ASSERT_TRUE(Screenshot::Save(path));
        gbtest::PngImage image;
        ASSERT_TRUE(image.Load(path));
        EXPECT_EQ(image.width, 800);
        EXPECT_EQ(image.height, 360);
        EXPECT_EQ(gbtest::CheckRenderScene(image), "");
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
        if (!std::getenv("GB_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
    }
    WindowViewport::Main() = WindowViewport();
}

TEST(RenderOffscreen, PlainHeadlessCannotScreenshotButSaysSo) {
    VideoBackendHeadless video;
    RenderSystem system(video);
    EXPECT_FALSE(Screenshot::Save((std::filesystem::temp_directory_path() / "gb_never.png").string()));
    EXPECT_FALSE(Screenshot::WritePng("/nonexistent-dir/x.png", 1, 1, {0, 0, 0, 255}));
}
