/*
 * Opens the win, game-over and pause popups one after another in a single world and checks what is
 * really drawn. For a picture, Shot runs one frame, saves it as a PNG, loads it back and hands it
 * to a lambda that probes colours at points measured from the screen centre. A popup is left
 * through its own Home or Quit handler before the next one opens, so the order of the blocks
 * matters. The sprite library is cleared before the world is built and again after the world and
 * the renderer are gone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/window/VideoBackendSdl.h"
#include "platform/window/WindowViewport.h"
#include "screens/ResultEntrance.h"
#include "screens/ScreensFixture.h"
#include "support/OffscreenScreen.h"
#include "window/PngImage.h"

using namespace gb;
using gb::test::ScreensWorld;

namespace {

// One offscreen renderer at half the reference size for a whole test, so
// that every picture sees the same font atlas.
struct Offscreen : gb::testing_support::OffscreenScreen {
    Offscreen() : OffscreenScreen(Color::FromHex(0x3B7F5AFF)) {}

    // Draws one frame of `w` and hands the picture to `check`.
    void Shot(ScreensWorld& w, const std::string& name, const std::function<void(const gbtest::PngImage&)>& check) {
        // A failed ASSERT returns from Shot only: the probes for this picture are skipped, but the
        // test goes on to the next popup.
        ASSERT_NE(system, nullptr);
        w.Step(1);
        const std::string path = (std::filesystem::temp_directory_path() / ("gb_" + name + ".png")).string();
        ASSERT_TRUE(Screenshot::Save(path));
        gbtest::PngImage image;
        ASSERT_TRUE(image.Load(path));
        check(image);
        if (!std::getenv("GB_KEEP_SCREENSHOTS")) std::filesystem::remove(path);
    }
};

// A canvas point given from the screen centre (y down), read from the half-size picture.
Color At(const gbtest::PngImage& image, float fromCentreX, float fromCentreY) {
    // Canvas units halve to pixels and the fraction is cut off: the banner point (104 - 250, -218)
    // gives ((960 - 146) / 2, (540 - 218) / 2) = pixel (407, 161).
    return image.At(static_cast<int>((960.0f + fromCentreX) * 0.5f), static_cast<int>((540.0f + fromCentreY) * 0.5f));
}

// The cap on blue is what tells gold from white, which passes the red and green limits too.
bool Golden(const Color& c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.45f; }
bool Greenish(const Color& c) { return c.g > c.r + 0.15f && c.g > c.b; }
bool Reddish(const Color& c) { return c.r > c.g + 0.25f && c.r > c.b + 0.2f; }
// Counts near-white pixels in a box given by its centre and half sizes in canvas units. For (104,
// -222, 200, 40) the box runs from x 432 to 632 and from y 139 to 179.
int WhitePixels(const gbtest::PngImage& image, float fromCentreX, float fromCentreY, float halfWidth, float halfHeight) {
    const int x = static_cast<int>((960.0f + fromCentreX) * 0.5f), y = static_cast<int>((540.0f + fromCentreY) * 0.5f);
    const int hw = static_cast<int>(halfWidth * 0.5f), hh = static_cast<int>(halfHeight * 0.5f);
    return image.Count(x - hw, y - hh, x + hw, y + hh,
                       [](const Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; });
}

}  // namespace

// The three popups as a player sees them, each after its entrance.
TEST(PopupRender, WinGameoverAndPausePopups) {
    SpriteLibrary::Get().Clear();
    {
        ScreensWorld w;
        Offscreen screen;
        w.win().AddItem(int(TypeItem::weapon), int(TypeItemDetail::Green1));
        w.win().AddItem(int(TypeItem::ring), int(TypeItemDetail::White1));
        w.popups->OpenWin();
        w.Seconds(ResultEntrance::kTotalSeconds + 0.2f);
        screen.Shot(w, "win_popup", [](const gbtest::PngImage& image) {
            EXPECT_TRUE(Golden(At(image, 104 - 250, -218))) << "banner";
            EXPECT_GT(WhitePixels(image, 104, -222, 200, 40), 60) << "VICTORY";
            EXPECT_TRUE(Greenish(At(image, 26 + 100, -46 + 30))) << "Next button";
            EXPECT_GT(WhitePixels(image, 26, -50, 80, 24), 30) << "Next caption";
            // The panel halves are dark blue; the game behind is dimmed.
            const Color panel = At(image, 420, 320);
            EXPECT_LT(panel.r, 0.3f);
            EXPECT_GT(panel.b, panel.r);
            // Green of the base colour is 0x7F, about 0.5. Below 0.4 proves the dimming, and green
            // above red proves that the backdrop still shows through.
            const Color behind = At(image, -900, 500);
            EXPECT_LT(behind.g, 0.4f);
            EXPECT_GT(behind.g, behind.r);
        });
        w.win().OnClickBtnHome();

        w.popups->OpenGameOver();
        w.Seconds(ResultEntrance::kTotalSeconds + 0.2f);
        screen.Shot(w, "gameover_popup", [](const gbtest::PngImage& image) {
            EXPECT_TRUE(Reddish(At(image, 104 - 250, -218))) << "banner";
            EXPECT_GT(WhitePixels(image, 104, -222, 200, 40), 60) << "DEFEATED";
            // Without gems the respawn button is grey, not the live green.
            const Color respawn = At(image, 26 - 120, -46 + 30);
            // Grey means that the channels lie within 0.1 of each other; the sum below 1.6 also
            // rules out a near-white pixel.
            EXPECT_LT(std::max({respawn.r, respawn.g, respawn.b}) - std::min({respawn.r, respawn.g, respawn.b}), 0.1f);
            EXPECT_LT(respawn.r + respawn.g + respawn.b, 1.6f);
        });
        w.gameover().OnClickQuit();

        // Pause belongs to a running game, so the state is set by hand after the game-over popup.
        // Level 9 is 7 * 1 + 2, which agrees with stage 1.
        w.game->gameState = GameState::playing;
        w.map->level = 9;
        w.map->stage = 1;
        w.popups->OnClickBtnPause();
        w.Step(2);
        screen.Shot(w, "pause_popup", [](const gbtest::PngImage& image) {
            EXPECT_TRUE(Golden(At(image, -200, -340))) << "banner";
            EXPECT_TRUE(Greenish(At(image, 190 - 150, -40 + 30))) << "Resume";
            EXPECT_TRUE(Reddish(At(image, 190 - 150, 230 + 30))) << "Quit";
            EXPECT_GT(WhitePixels(image, 190, 226, 60, 24), 20) << "Quit caption";
        });
    }
    SpriteLibrary::Get().Clear();
}
