// Crowded fights as a player sees them: the real executable in a window
// under Xvfb, the bot playing, one screenshot at a busy moment of levels 5,
// 14 and 28 and of a boss fight. Each picture must be a real frame (not
// blank), show the hero clear of the on-screen buttons and several of the
// level's enemies, and carry the HUD: the hero's hit-point bar, the wave
// marker and, while a boss fights, its name over its bar. The layout of the
// buttons and the HUD comes from the same level built in-process.
//
// With GB_SHOT_DIR set (CTest sets it to <build>/window-shots) the pictures
// are kept there as fight_l<level>_<seconds>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/LevelMode.h"
#include "heroes/InputControl.h"
#include "platform/input/VirtualButtons.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/window/WindowViewport.h"
#include "screens/PopupControl.h"
#include "screens/UIGamePlay.h"
#include "support/HeadlessRun.h"
#include "support/TempFolder.h"
#include "window/PngImage.h"
#include "window/ShotColours.h"
#include "window/ShotRun.h"

namespace fight_window {

using gb::Rect;

/// Where the fight screen's parts lie, in window pixels.
struct Layout {
    std::vector<Rect> buttons;
    Rect hpBar, wave, bossName, bossBar;
};

Rect ToWindow(const gb::WindowViewport& mapping, const Rect& canvas) {
    const glm::vec2 a = mapping.CanvasToWindow({canvas.x, canvas.y});
    const glm::vec2 b = mapping.CanvasToWindow({canvas.xMax(), canvas.yMax()});
    return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

Rect CanvasRect(const gb::GameObject& object) {
    const gb::UiRect* r = object.GetComponent<gb::UiRect>();
    return r ? r->CanvasBounds() : Rect();
}

Layout MeasureLayout(const gb::WindowViewport& mapping) {
    Layout out;
    gb::testing_support::HeadlessRun world;
    if (!world.runtime) return out;
    gb::LevelRun run;
    if (!gb::testing_support::StartFirstFight(world, run)) {
        gb::LevelRun::Teardown();
        return out;
    }
    std::vector<std::string> names = {gb::InputControl::kMoveLeft, gb::InputControl::kMoveRight,
                                      gb::InputControl::kAttack};
    for (const char* skill : gb::InputControl::kSkills) names.push_back(skill);
    for (const std::string& name : names) {
        Rect r;
        if (gb::VirtualButtons::GetOnScreenRect(name, &r)) out.buttons.push_back(ToWindow(mapping, r));
    }
    if (run.game.popups && run.game.popups->btnPause)
        out.buttons.push_back(ToWindow(mapping, CanvasRect(run.game.popups->btnPause->gameObject())));
    if (gb::UIGamePlay* hud = run.game.hud) {
        hud->UpdateBoss(gb::EnemyType::boss1, 1.0f, 2.0f);
        world.Step(1);  // lays the shown boss bar out
        out.hpBar = ToWindow(mapping, CanvasRect(hud->imgHp->gameObject()));
        out.wave = ToWindow(mapping, CanvasRect(hud->txtWave->gameObject()));
        out.bossName = ToWindow(mapping, CanvasRect(hud->txtBossName->gameObject()));
        out.bossBar = ToWindow(mapping, CanvasRect(hud->imgBossHp->gameObject()));
    }
    world.scene().DestroyAll();
    gb::LevelRun::Teardown();
    return out;
}

/// The colours of the rigs of every enemy kind the level's waves bring.
std::set<std::string> LevelEnemyColours(int level) {
    const auto index = gbtest::ReadJson(std::string(GB_ASSETS_DIR) + "/skeletons/enemies/enemies_index.json");
    const auto file = gbtest::ReadJson(std::string(GB_ASSETS_DIR) + "/Data/level" + std::to_string(level) + ".json");
    std::set<int> types;
    if (!file.is_discarded())
        for (const auto& wave : file["listWave"])
            for (const auto& turn : wave["turnEnemy"])
                for (const auto& entry : turn["listEnemy"]) types.insert(entry.value("enemyType", -1));
    std::set<std::string> colours;
    if (index.is_discarded()) return colours;
    for (const auto& [name, entry] : index["types"].items())
        if (types.count(entry.value("enemyType", -2))) {
            const std::set<std::string> rig = gbtest::RigColours(entry.value("file", ""));
            colours.insert(rig.begin(), rig.end());
        }
    return colours;
}

int CountIn(const gbtest::PngImage& png, const Rect& r, const std::function<bool(const gb::Color&)>& test) {
    return png.Count(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.xMax()),
                     static_cast<int>(r.yMax()), test);
}

struct Shot {
    int level;
    const char* hero;
    const char* rig;
    const char* at;
    bool boss;
};

void CheckFight(const Shot& shot) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    gb::testing_support::TempFolder folder;
    const std::string name = "fight_l" + std::to_string(shot.level) + "_" + shot.at + ".png";
    const std::string args = "--level " + std::to_string(shot.level) + " --hero " + shot.hero + " --hero-level " +
                             std::to_string(shot.level) + " --autoplay --seed 1";
    const gbtest::ShotRun run = gbtest::RunShot(folder, args, name, shot.at);
    ASSERT_TRUE(run.ok) << run.out << run.log;
    if (const char* keep = std::getenv("GB_SHOT_DIR")) {
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(run.shot, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) ADD_FAILURE() << "could not keep " << name << " in " << keep << ": " << ec.message();
    }

    gbtest::PngImage png;
    ASSERT_TRUE(png.Load(run.shot));
    ASSERT_GT(png.width, 0);
    gb::WindowViewport mapping;
    mapping.SetWindowSize({png.width, png.height});
    const Layout layout = MeasureLayout(mapping);
    ASSERT_GE(layout.buttons.size(), 7u);

    // A real frame: a stage, figures and a HUD make many colours.
    std::set<int> colours;
    for (int y = 0; y < png.height; y += 2)
        for (int x = 0; x < png.width; x += 2) {
            const gb::Color p = png.At(x, y);
            colours.insert(int(p.r * 31) << 10 | int(p.g * 31) << 5 | int(p.b * 31));
        }
    EXPECT_GT(colours.size(), 400u) << "a nearly blank frame";

    // The hero, and the level's enemies, seen in the world below the HUD and
    // outside the buttons (which are see-through: what is under them does
    // not keep its colours).
    const int y0 = static_cast<int>(mapping.CanvasToWindow({0, 230}).y);
    const std::set<std::string> hero = gbtest::RigColours(shot.rig);
    const std::set<std::string> enemies = LevelEnemyColours(shot.level);
    ASSERT_GT(hero.size(), 4u);
    ASSERT_GT(enemies.size(), 4u);
    EXPECT_GE(gbtest::ColoursSeen(png, hero, enemies, y0, png.height, layout.buttons), 3)
        << "the hero does not show clear of the buttons";
    EXPECT_GE(gbtest::ColoursSeen(png, enemies, hero, y0, png.height, layout.buttons), 3)
        << "hardly any enemy shows clear of the buttons";

    // The HUD: the hero's hit points, and the wave marker's light letters
    // with their dark outline.
    const gbtest::Gradient hp = gbtest::BarGradient("bar_fill_hp");
    EXPECT_GT(CountIn(png, layout.hpBar, [&](const gb::Color& p) { return hp.Holds(p); }), 80) << "no hit-point bar";
    const auto light = [](const gb::Color& p) { return p.r > 0.9f && p.g > 0.9f && p.b > 0.9f; };
    const auto dark = [](const gb::Color& p) { return p.r < 0.15f && p.g < 0.15f && p.b < 0.15f; };
    EXPECT_GT(CountIn(png, layout.wave, light), 60) << "no wave marker";
    EXPECT_GT(CountIn(png, layout.wave, dark), 60) << "no wave marker";
    if (shot.boss) {
        const gb::Color gold(1.0f, 0.84f, 0.3f, 1.0f);
        EXPECT_GT(CountIn(png, layout.bossName, [&](const gb::Color& p) { return gbtest::Near(p, gold, 0.1f); }), 60)
            << "no boss name in " << layout.bossName.x << ", " << layout.bossName.y << " (" << layout.bossName.width
            << " x " << layout.bossName.height << ")";
        EXPECT_GT(CountIn(png, layout.bossBar, [&](const gb::Color& p) { return hp.Holds(p); }), 80)
            << "no boss bar";
    }
}

// The moments are fixed: a screenshot run steps fixed frames with seed 1.
TEST(WindowFight, CrowdedLevel5) { CheckFight({5, "Tempest", "hero_tempest.json", "30", false}); }
TEST(WindowFight, CrowdedLevel14) { CheckFight({14, "Titan", "hero_titan.json", "40", false}); }
TEST(WindowFight, CrowdedLevel28) { CheckFight({28, "Blaster", "hero_blaster.json", "70", false}); }
// The Sand Reaver of level 14, hurt, with the hero at it.
TEST(WindowFight, BossLevel14) { CheckFight({14, "Titan", "hero_titan.json", "79", true}); }

}  // namespace fight_window
