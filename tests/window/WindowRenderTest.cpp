// Real-window tests. They need an X display: tests/window/run_window_tests.sh
// runs them under Xvfb (CTest's "window_tests"); elsewhere they are skipped
// unless DISPLAY is set.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/scene/Engine.h"
#include "platform/input/InputBackendSdl.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/input/VirtualButtons.h"
#include "platform/window/WindowViewport.h"
#include "window/RenderScene.h"
#include "window/ShotRun.h"

using namespace gb;

// Draws a known scene through the real video backend and checks the saved picture, covering window
// creation, frame presentation and capture in one pass.
TEST(WindowRender, OpensTheGameWindowAndScreenshotsWhatItDraws) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    VideoDef def;
    // At a height of 400, a 16:9 picture is about 711 wide, which leaves some 124 pixels of bar on
    // each side.
    def.width = 960;  // wider than 16:9, so the picture is letterboxed
    def.height = 400;
    def.vsync = false;
    auto video = VideoBackendSdl::Create(def);
    ASSERT_NE(video, nullptr);
    EXPECT_FALSE(video->headless());
    EXPECT_NE(video->windowId(), 0u);
    {
        // The inner block destroys the scene, the render system and the engine while the video
        // backend they draw to is still alive, and before the shared viewport is reset below.
        Engine engine(EngineDef{.headless = false});
        RenderSystem system(*video);
        engine.AddSystem(&system, 1000);
        system.SetBackground(gbtest::kSceneBackground);
        gbtest::RenderScene scene;
        scene.SetDrawing(true);
        engine.StepFrames(3);  // presents real frames before the capture
        EXPECT_EQ(system.framesDrawn(), 3u);
        EXPECT_GE(video->stats().drawCalls, 1);

        SDL_Window* window = SDL_GetWindowFromID(video->windowId());
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(SDL_GetWindowTitle(window), "Gatebreak");
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE);

        const std::string path = (std::filesystem::temp_directory_path() / "gb_window_render.png").string();
        ASSERT_TRUE(Screenshot::Save(path));
        gbtest::PngImage image;
        ASSERT_TRUE(image.Load(path));
        // Compared with the output size and not with def, because the drawable area of an SDL
        // window can differ from the size that was asked for.
        EXPECT_EQ(glm::ivec2(image.width, image.height), video->OutputSize());
        EXPECT_EQ(gbtest::CheckRenderScene(image), "") << "renderer: " << video->rendererName();
        // Setting GB_KEEP_SCREENSHOTS to any value, even an empty one, leaves the picture in the
        // temporary folder.
        if (!std::getenv("GB_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
        // The engine was given a bare pointer, and the system, declared later, is destroyed first;
        // without this call the engine would be left holding a dead pointer.
        engine.RemoveSystem(&system);
    }
    // The main viewport is shared by the whole process, so it goes back to its defaults for the
    // tests that follow.
    WindowViewport::Main() = WindowViewport();
}

// Feeds synthetic SDL events through the real queue. One step must turn them into press edges, and
// the next step into release edges and a quit request.
TEST(WindowInput, SdlEventsDriveTheNamedButtons) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    VideoDef def;
    def.width = 640;
    def.height = 360;
    def.vsync = false;
    auto video = VideoBackendSdl::Create(def);
    ASSERT_NE(video, nullptr);
    InputBackendSdl input;
    {
        Engine engine;
        RenderSystem render(*video);  // sizes the pointer mapping to the window
        InputSystem system(input, video.get());
        engine.AddSystem(&system, InputSystem::kOrder);
        engine.StepFrames(2);  // drain the window's own start-up events

        // SDL copies the event into its queue, so passing a local copy is fine. A result of 1
        // means queued; 0 would mean an event filter dropped it.
        auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_SCANCODE_D;
        push(key);
        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        // The same struct is sent again for the release, so both events carry the same finger id.
        finger.tfinger.fingerId = 7;
        finger.tfinger.x = 0.5f;  // window centre = canvas centre
        finger.tfinger.y = 0.5f;
        push(finger);
        // The rectangle spans x 900 to 1020 and y 500 to 580 on the canvas, so the touch at the
        // centre, (960, 540), lands inside it and presses Attack.
        VirtualButtons::SetOnScreen("Attack", {900, 500, 120, 80});
        // A single step on purpose: the Down queries report the frame of the press only.
        engine.Step(1.0f / 60.0f);
        EXPECT_TRUE(VirtualButtons::GetButtonDown("MoveRight"));
        EXPECT_TRUE(VirtualButtons::GetButtonDown("Attack"));
        EXPECT_TRUE(VirtualButtons::GetPointerDown());
        EXPECT_NEAR(VirtualButtons::PointerPressPosition().x, 960.0f, 2.0f);

        key.type = SDL_KEYUP;
        push(key);
        finger.type = SDL_FINGERUP;
        push(finger);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        push(quit);
        engine.Step(1.0f / 60.0f);
        EXPECT_TRUE(VirtualButtons::GetButtonUp("MoveRight"));
        EXPECT_TRUE(VirtualButtons::GetButtonUp("Attack"));
        EXPECT_TRUE(VirtualButtons::GetPointerUp());
        EXPECT_TRUE(engine.quitRequested());
        engine.RemoveSystem(&system);
    }
    // Button state is static as well; clearing it keeps the on-screen Attack button out of later
    // tests.
    VirtualButtons::Clear();
    WindowViewport::Main() = WindowViewport();
}
