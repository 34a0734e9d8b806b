// The first boss as a player sees it: the real executable in a window under
// Xvfb, the bot playing Archer on level 7, a screenshot while the boss is
// on screen and already hurt. The boss must be there, recognised by its
// rig's colours, with its health bar hung over it: the bar's frame and hp
// fill sprites outside the HUD's status panel (which has bars of its own),
// the fill cut short of the frame's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "platform/window/WindowViewport.h"
#include "support/TempFolder.h"
#include "window/PngImage.h"
#include "window/ShotColours.h"
#include "window/ShotRun.h"

namespace boss_window {

using gbtest::BarGradient;
using gbtest::Gradient;

/// A boss's health bar found by its frame's lower rim: of the long runs of
/// frame pixels in one row outside `skip` (the HUD's status panel, whose
/// bars share the sprites), the one with the most hp fill in the rows just
/// above it. Other dark panels of the HUD have no fill over them.
struct BarFound {
    int rimY = -1, x0 = 0, x1 = -1;
    int fillPixels = 0, fillRight = -1;
    /// Frame pixels in the fill's rows right of where the fill ends.
    int emptyPixels = 0;
};

BarFound FindBar(const gbtest::PngImage& png, const Gradient& frame, const Gradient& fill, int skipRight, int skipBottom) {
    constexpr int kMinRun = 40;
    BarFound best;
    auto consider = [&](int y, int x0, int x1) {
        BarFound bar{y, x0, x1, 0, -1};
        const int height = std::max(6, (x1 - x0) / 6);  // the sprite is 400 × 48
        int top = y, bottom = 0;
        for (int row = std::max(0, y - height); row < y; ++row)
            for (int x = x0; x <= x1; ++x)
                if (fill.Holds(png.At(x, row))) {
                    ++bar.fillPixels;
                    bar.fillRight = std::max(bar.fillRight, x);
                    top = std::min(top, row), bottom = std::max(bottom, row);
                }
        if (bar.fillPixels <= best.fillPixels) return;
        for (int row = top; row <= bottom; ++row)
            for (int x = bar.fillRight + 1; x <= bar.fillRight + (x1 - x0) / 4; ++x)
                if (frame.Holds(png.At(x, row))) ++bar.emptyPixels;
        best = bar;
    };
    constexpr int kMaxGap = 8;  // damage numbers fly over the bar
    for (int y = 0; y < png.height; ++y) {
        int start = -1, last = -1;
        for (int x = 0; x <= png.width; ++x) {
            const bool inSkip = x < skipRight && y < skipBottom;
            const bool on = x < png.width && !inSkip && frame.Holds(png.At(x, y));
            const bool bridged = start >= 0 && x - last <= kMaxGap && x < png.width;
            if (on && bridged) last = x;
            if (bridged) continue;
            if (start >= 0 && last - start + 1 >= kMinRun) consider(y, start, last);
            start = on ? x : -1;
            last = start;
        }
    }
    return best;
}

TEST(WindowBossLevel, ScreenshotShowsTheHurtBossWithItsHealthBar) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    gb::testing_support::TempFolder folder;
    // A screenshot run steps fixed frames, so with seed 1 this is the same
    // moment every time: at 69 s the boss stands in view, hurt, its bar over it.
    const gbtest::ShotRun run =
        gbtest::RunShot(folder, "--level 7 --hero Archer --hero-level 7 --autoplay --seed 1", "level7.png", "69");
    ASSERT_TRUE(run.ok) << run.out << run.log;
    const std::string& shot = run.shot;

    gbtest::PngImage png;
    ASSERT_TRUE(png.Load(shot));
    ASSERT_GT(png.width, 0);
    gb::WindowViewport mapping;
    mapping.SetWindowSize({png.width, png.height});
    // The world below the HUD's status panel (which has a bar of its own).
    const int y0 = static_cast<int>(mapping.CanvasToWindow({0, 230}).y);
    const int y1 = png.height;

    const std::set<std::string> boss = gbtest::RigColours("enemies/boss1.json");
    const std::set<std::string> hero = gbtest::RigColours("hero_archer.json");
    ASSERT_GT(boss.size(), 4u);
    EXPECT_GE(gbtest::ColoursSeen(png, boss, hero, y0, y1), 3) << "of " << boss.size() << " boss colours";

    const Gradient frame = BarGradient("bar_frame");
    const Gradient fill = BarGradient("bar_fill_hp");
    ASSERT_GT(frame.from.a, 0.0f);
    ASSERT_GT(fill.from.a, 0.0f);
    const glm::vec2 panel = mapping.CanvasToWindow({800, 230});
    const BarFound bar = FindBar(png, frame, fill, static_cast<int>(panel.x), static_cast<int>(panel.y));
    ASSERT_GE(bar.rimY, 0) << "no bar frame with hp fill over it outside the HUD";
    EXPECT_GE(bar.fillPixels, bar.x1 - bar.x0) << "too little hp fill in the bar at " << bar.x0 << "," << bar.rimY;
    // A hurt boss's fill stops short and the frame shows beyond it (at full
    // hit points only the frame's thin margin does).
    EXPECT_GT(bar.emptyPixels, (bar.x1 - bar.x0) / 4)
        << "fill ends at " << bar.fillRight << " in the frame " << bar.x0 << ".." << bar.x1;
}

}  // namespace boss_window
