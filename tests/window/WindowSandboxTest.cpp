// The sandbox as a player sees it: the real executable in a window under
// Xvfb with the bot playing. Archer five seconds in: the hero and a dummy
// must be on screen, recognised by the colours their rigs paint with, and
// the HUD must be drawn over the yard. Then every hero caught in the middle
// of a skill: the picture must be a full scene, not a blank or flat frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

namespace {

// Different RGB values among the pixels of rows y0..y1.
int DistinctColours(const gbtest::PngImage& png, int y0, int y1) {
    std::set<uint32_t> seen;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < png.width; ++x) {
            const size_t i = (static_cast<size_t>(y) * png.width + x) * 4;
            seen.insert(uint32_t(png.rgba[i]) << 16 | uint32_t(png.rgba[i + 1]) << 8 | png.rgba[i + 2]);
        }
    return static_cast<int>(seen.size());
}

// The last line of the program's standard output as JSON (the summary).
nlohmann::json SummaryLine(const std::string& out) {
    const size_t end = out.find_last_not_of('\n');
    if (end == std::string::npos) return nlohmann::json();
    const size_t start = out.rfind('\n', end);
    return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1), nullptr, false);
}

TEST(WindowSandbox, ScreenshotShowsHeroDummyAndHud) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    gb::testing_support::TempFolder folder;
    const gbtest::ShotRun run = gbtest::RunShot(folder, "--sandbox --hero Archer --autoplay", "sandbox.png", "5");
    ASSERT_TRUE(run.ok) << run.out << run.log;
    const std::string& shot = run.shot;

    gbtest::PngImage png;
    ASSERT_TRUE(png.Load(shot));
    ASSERT_GT(png.width, 0);
    gb::WindowViewport mapping;
    mapping.SetWindowSize({png.width, png.height});

    const std::set<std::string> hero = gbtest::RigColours("hero_archer.json");
    const std::set<std::string> dummy = gbtest::RigColours("training_dummy.json");
    ASSERT_GT(hero.size(), 5u);
    ASSERT_GT(dummy.size(), 4u);
    // The world below the HUD's status panel and above its buttons.
    const int y0 = static_cast<int>(mapping.CanvasToWindow({0, 230}).y);
    const int y1 = static_cast<int>(mapping.CanvasToWindow({0, 760}).y);
    EXPECT_GE(gbtest::ColoursSeen(png, hero, dummy, y0, y1), 3) << "of " << hero.size() << " Archer colours";
    EXPECT_GE(gbtest::ColoursSeen(png, dummy, hero, y0, y1), 2) << "of " << dummy.size() << " dummy colours";

    // The HUD, found by the colours of its own sprites where the layout puts
    // them: the hit-point bar's fill, the round walk and attack buttons.
    auto shows = [&](const std::set<std::string>& colours, glm::vec2 canvasCentre, float half) {
        const glm::vec2 a = mapping.CanvasToWindow(canvasCentre - glm::vec2(half));
        const glm::vec2 b = mapping.CanvasToWindow(canvasCentre + glm::vec2(half));
        int n = 0;
        for (const std::string& hex : colours) {
            const gb::Color c = gbtest::FromHex(hex);
            n += png.Count(int(a.x), int(a.y), int(b.x), int(b.y), [&](const gb::Color& p) { return gbtest::Near(p, c, 0.08f); });
        }
        return n;
    };
    const auto hpFill = gbtest::SpriteColours("bars.json", "bar_fill_hp");
    const auto round = gbtest::SpriteColours("buttons.json", "btn_round");
    const auto skillFrame = gbtest::SpriteColours("skill.json", "skill_frame");
    ASSERT_FALSE(hpFill.empty());
    ASSERT_FALSE(round.empty());
    ASSERT_FALSE(skillFrame.empty());
    EXPECT_GT(shows(hpFill, {300, 87}, 12), 20) << "hit-point bar";
    EXPECT_GT(shows(skillFrame, {1500, 970}, 70), 100) << "first skill button";
    EXPECT_GT(shows(round, {150, 930}, 60), 100) << "walk button";
}

struct MidSkillShot {
    const char* hero;
    const char* rig;
    // The skill button and a moment well inside it, from the headless bot's
    // "skill N started" log lines with the same seed: the bot works by game
    // time, so the window run reaches the same moment.
    int skill;
    float at;
};

void PrintTo(const MidSkillShot& c, std::ostream* os) { *os << c.hero << " skill " << c.skill << " at " << c.at; }

class WindowSandboxMidSkill : public testing::TestWithParam<MidSkillShot> {};

TEST_P(WindowSandboxMidSkill, ScreenshotIsAFullScene) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    const MidSkillShot& c = GetParam();
    gb::testing_support::TempFolder folder;
    const gbtest::ShotRun run = gbtest::RunShot(folder, std::string("--seed 1 --sandbox --hero ") + c.hero +
                                                            " --autoplay --summary", "shot.png", std::to_string(c.at));
    ASSERT_TRUE(run.ok) << run.out << run.log;
    const std::string& shot = run.shot;
    // GB_KEEP_SHOTS=DIR keeps the pictures for a person to look at.
    if (const char* keep = std::getenv("GB_KEEP_SHOTS")) {
        std::error_code ignored;
        std::filesystem::copy_file(shot, std::string(keep) + "/sandbox_" + c.hero + ".png",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }

    // The summary tells which skill the hero was in when the picture was taken.
    const nlohmann::json summary = SummaryLine(run.out);
    ASSERT_TRUE(summary.is_object()) << run.out;
    EXPECT_EQ(summary.value("skillActive", -1), c.skill) << summary.dump() << "\n" << run.log;

    gbtest::PngImage png;
    ASSERT_TRUE(png.Load(shot));
    ASSERT_GT(png.width, 0);
    gb::WindowViewport mapping;
    mapping.SetWindowSize({png.width, png.height});
    const int y0 = static_cast<int>(mapping.CanvasToWindow({0, 230}).y);
    const int y1 = static_cast<int>(mapping.CanvasToWindow({0, 760}).y);
    // A blank, cleared or single-colour frame has a handful of colours; the
    // yard's gradients, the rigs' shading and the skill effects give thousands.
    EXPECT_GE(DistinctColours(png, 0, png.height), 1500);
    EXPECT_GE(DistinctColours(png, y0, y1), 800) << "the world part of the picture";
    const std::set<std::string> hero = gbtest::RigColours(c.rig);
    const std::set<std::string> dummy = gbtest::RigColours("training_dummy.json");
    ASSERT_GT(hero.size(), 5u);
    EXPECT_GE(gbtest::ColoursSeen(png, hero, dummy, y0, y1), 3) << "of " << hero.size() << " " << c.hero << " colours";
}

INSTANTIATE_TEST_SUITE_P(WindowEveryHero, WindowSandboxMidSkill,
                         testing::Values(MidSkillShot{"Tempest", "hero_tempest.json", 2, 5.8f},
                                         MidSkillShot{"Titan", "hero_titan.json", 4, 6.1f},
                                         MidSkillShot{"Archer", "hero_archer.json", 4, 5.2f},
                                         MidSkillShot{"Blaster", "hero_blaster.json", 4, 5.9f},
                                         MidSkillShot{"Vanguard", "hero_vanguard.json", 2, 4.0f}),
                         [](const testing::TestParamInfo<MidSkillShot>& info) { return std::string(info.param.hero); });

}  // namespace
