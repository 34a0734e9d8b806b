// Level 1 as a player sees it: the real executable in a window under Xvfb,
// the bot playing Titan, a screenshot mid-fight. The hero and the first
// wave's enemies must be on screen, recognised by their rigs' colours.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameScene.h"
#include "platform/WindowViewport.h"
#include "support/TempFolder.h"
#include "window/PngImage.h"

namespace level_window {

void CollectColours(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() == 7 && s[0] == '#') out.insert(s);
    } else if (j.is_structured()) {
        for (const auto& item : j) CollectColours(item, out);
    }
}

gb::Color FromHex(const std::string& hex) {
    const unsigned v = static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
    return gb::Color(((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f, 1.0f);
}

std::set<std::string> RigColours(const std::string& file) {
    std::ifstream in(std::string(GB_ASSETS_DIR) + "/skeletons/" + file);
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> colours;
    const auto rig = nlohmann::json::parse(text.str(), nullptr, false);
    if (!rig.is_discarded()) CollectColours(rig["skins"]["default"], colours);
    return colours;
}

// How many of the rig's own colours (those the other rig does not share)
// show on enough pixels of the world part of the picture, as painted or
// under the dark overlay that big skills put over the world.
int ColoursSeen(const gbtest::PngImage& png, const std::set<std::string>& mine, const std::set<std::string>& other,
                int y0, int y1) {
    int seen = 0;
    for (const std::string& hex : mine) {
        if (other.count(hex)) continue;
        const gb::Color c = FromHex(hex);
        const gb::Color o = gb::GameScene::kDarkOverlay;
        const gb::Color dark(c.r + (o.r - c.r) * o.a, c.g + (o.g - c.g) * o.a, c.b + (o.b - c.b) * o.a, 1.0f);
        const int n = png.Count(0, y0, png.width, y1, [&](const gb::Color& p) {
            return gbtest::Near(p, c, 0.03f) || gbtest::Near(p, dark, 0.03f);
        });
        if (n >= 8) ++seen;
    }
    return seen;
}

TEST(WindowLevel, ScreenshotMidFightShowsHeroAndEnemies) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        if (std::getenv("GB_WINDOW_TESTS")) FAIL() << "GB_WINDOW_TESTS set but no DISPLAY";
        GTEST_SKIP() << "no display (run tests/window/run_window_tests.sh)";
    }
    gb::testing_support::TempFolder folder;
    const std::string shot = folder / "level1.png";
    const std::string cmd = std::string(GB_EXECUTABLE) + " --level 1 --hero Titan --autoplay --seed 1 --screenshot " +
                            shot + " --at 9 --data-dir " + (folder / "data") + " > " + (folder / "out.txt") + " 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << folder.Read("out.txt");

    gbtest::PngImage png;
    ASSERT_TRUE(png.Load(shot));
    ASSERT_GT(png.width, 0);
    gb::WindowViewport mapping;
    mapping.SetWindowSize({png.width, png.height});
    const std::set<std::string> hero = RigColours("hero_titan.json");
    const std::set<std::string> enemy = RigColours("enemies/enemy11.json");
    ASSERT_GT(hero.size(), 4u);
    ASSERT_GT(enemy.size(), 3u);
    const int y0 = static_cast<int>(mapping.CanvasToWindow({0, 230}).y);
    const int y1 = png.height;
    EXPECT_GE(ColoursSeen(png, hero, enemy, y0, y1), 3);
    EXPECT_GE(ColoursSeen(png, enemy, hero, y0, y1), 2);
}

}  // namespace level_window
