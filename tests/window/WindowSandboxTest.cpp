// The sandbox as a player sees it: the real executable in a window under
// Xvfb, the bot playing Archer, a screenshot five seconds in. The hero and
// a dummy must be on screen, recognised by the colours their rigs paint
// with, and the HUD must be drawn over the yard.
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

namespace {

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

TEST(WindowSandbox, ScreenshotShowsHeroDummyAndHud) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        if (std::getenv("GB_WINDOW_TESTS")) FAIL() << "GB_WINDOW_TESTS set but no DISPLAY";
        GTEST_SKIP() << "no display (run tests/window/run_window_tests.sh)";
    }
    gb::testing_support::TempFolder folder;
    const std::string shot = folder / "sandbox.png";
    const std::string cmd = std::string(GB_EXECUTABLE) + " --sandbox --hero Archer --autoplay --screenshot " + shot +
                            " --at 5 --data-dir " + (folder / "data") + " > " + (folder / "out.txt") + " 2>&1";
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << folder.Read("out.txt");

    gbtest::PngImage png;
    ASSERT_TRUE(png.Load(shot));
    ASSERT_GT(png.width, 0);
    gb::WindowViewport mapping;
    mapping.SetWindowSize({png.width, png.height});

    const std::set<std::string> hero = RigColours("hero_archer.json");
    const std::set<std::string> dummy = RigColours("training_dummy.json");
    ASSERT_GT(hero.size(), 5u);
    ASSERT_GT(dummy.size(), 4u);
    // The world below the HUD's status panel and above its buttons.
    const int y0 = static_cast<int>(mapping.CanvasToWindow({0, 230}).y);
    const int y1 = static_cast<int>(mapping.CanvasToWindow({0, 760}).y);
    EXPECT_GE(ColoursSeen(png, hero, dummy, y0, y1), 3) << "of " << hero.size() << " Archer colours";
    EXPECT_GE(ColoursSeen(png, dummy, hero, y0, y1), 2) << "of " << dummy.size() << " dummy colours";

    // The HUD, found by the colours of its own sprites where the layout puts
    // them: the hit-point bar's fill, the round walk and attack buttons.
    auto spriteColours = [](const std::string& file, const std::string& sprite) {
        std::ifstream in(std::string(GB_ASSETS_DIR) + "/ui/" + file);
        std::stringstream text;
        text << in.rdbuf();
        std::set<std::string> colours;
        const auto j = nlohmann::json::parse(text.str(), nullptr, false);
        if (!j.is_discarded())
            for (const auto& entry : j["sprites"])
                if (entry.value("name", "") == sprite) CollectColours(entry, colours);
        return colours;
    };
    auto shows = [&](const std::set<std::string>& colours, glm::vec2 canvasCentre, float half) {
        const glm::vec2 a = mapping.CanvasToWindow(canvasCentre - glm::vec2(half));
        const glm::vec2 b = mapping.CanvasToWindow(canvasCentre + glm::vec2(half));
        int n = 0;
        for (const std::string& hex : colours) {
            const gb::Color c = FromHex(hex);
            n += png.Count(int(a.x), int(a.y), int(b.x), int(b.y), [&](const gb::Color& p) { return gbtest::Near(p, c, 0.08f); });
        }
        return n;
    };
    const auto hpFill = spriteColours("bars.json", "bar_fill_hp");
    const auto round = spriteColours("buttons.json", "btn_round");
    const auto skillFrame = spriteColours("skill.json", "skill_frame");
    ASSERT_FALSE(hpFill.empty());
    ASSERT_FALSE(round.empty());
    ASSERT_FALSE(skillFrame.empty());
    EXPECT_GT(shows(hpFill, {300, 87}, 12), 20) << "hit-point bar";
    EXPECT_GT(shows(skillFrame, {1500, 970}, 70), 100) << "first skill button";
    EXPECT_GT(shows(round, {150, 930}, 60), 100) << "walk button";
}

}  // namespace
