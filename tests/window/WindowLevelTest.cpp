// Level 1 as a player sees it: the real executable in a window under Xvfb,
// the bot playing Titan, a screenshot mid-fight. The hero and the first
// wave's enemies must be on screen, recognised by their rigs' colours.
#include <gtest/gtest.h>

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

namespace level_window {

TEST(WindowLevel, ScreenshotMidFightShowsHeroAndEnemies) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    gb::testing_support::TempFolder folder;
    const gbtest::ShotRun run = gbtest::RunShot(folder, "--level 1 --hero Titan --autoplay --seed 1", "level1.png", "9");
    ASSERT_TRUE(run.ok) << run.out << run.log;
    const std::string& shot = run.shot;

    gbtest::PngImage png;
    ASSERT_TRUE(png.Load(shot));
    ASSERT_GT(png.width, 0);
    gb::WindowViewport mapping;
    mapping.SetWindowSize({png.width, png.height});
    const std::set<std::string> hero = gbtest::RigColours("hero_titan.json");
    const std::set<std::string> enemy = gbtest::RigColours("enemies/enemy11.json");
    ASSERT_GT(hero.size(), 4u);
    ASSERT_GT(enemy.size(), 3u);
    const int y0 = static_cast<int>(mapping.CanvasToWindow({0, 230}).y);
    const int y1 = png.height;
    EXPECT_GE(gbtest::ColoursSeen(png, hero, enemy, y0, y1), 3);
    EXPECT_GE(gbtest::ColoursSeen(png, enemy, hero, y0, y1), 2);
}

}  // namespace level_window
