// The HUD's top centre as a level unfolds: the wave marker follows the level
// runner through every wave ("Wave n/N · k left"), and the boss bar shows
// the boss's name and health while it fights and goes when it falls. Level 7
// (three waves, a boss in the last) played in-process by the bot; the texts
// once more in Vietnamese.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "app/LevelMode.h"
#include "core/GameManager.h"
#include "data/LanguageManager.h"
#include "enemies/Boss1.h"
#include "level/SpawnManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIGamePlay.h"
#include "support/HeadlessRun.h"

namespace gb {
namespace {

// A level is stepped one frame at a time and, about every quarter second, the text that the level
// runner's state calls for is compared with the text the HUD really shows. Shown gives an empty
// string for a missing or hidden text, so a hidden marker counts as a mismatch. Samples gather in
// a set of marker texts and a few counters, which are judged once the run has ended. Only then is
// the HUD driven directly, with made-up values, to check the Vietnamese texts.
std::string Shown(const Handle<UiText>& text) {
    return text && text->gameObject().activeInHierarchy() ? text->text() : "";
}

TEST(FightStatus, TheWaveMarkerAndTheBossBarFollowTheLevel) {
    testing_support::HeadlessRun world;
    ASSERT_TRUE(world.runtime);
    LevelRun run;
    ASSERT_TRUE(testing_support::StartLevel(world, testing_support::BotLevel(7, HeroType::Archer), run));
    ASSERT_TRUE(run.game.hud);
    ASSERT_TRUE(LanguageManager::Instance);
    LanguageManager::Instance->SetLanguage(LanguageType::English);
    UIGamePlay& hud = *run.game.hud;

    std::set<std::string> markers;
    int bossSamples = 0, goneAfterDeath = 0, faults = 0;
    bool bossFell = false;
    const int every = static_cast<int>(0.25f / testing_support::HeadlessRun::kFrame);
    // The result reads "timeout" until the level is decided, so the loop stops at a win or a loss,
    // or after 300 seconds of game time.
    for (int f = 0; f < static_cast<int>(300.0f / testing_support::HeadlessRun::kFrame) &&
                    run.watcher->result() == "timeout";
         ++f) {
        world.Step(1);
        if (f % every != 0 || !GameManager::Ins || !GameManager::Ins->spawnManager) continue;
        const SpawnManager& runner = *GameManager::Ins->spawnManager;
        if (!runner.gameObject().activeInHierarchy()) continue;
        const int waves = SpawnManager::WaveCount(), left = runner.EnemiesLeftInWave();
        // currentWave counts from zero. The cap matters once the runner has moved past the last
        // wave: with 3 waves and currentWave 3, min(4, 3) keeps the marker at "3/3".
        const std::string wave = std::to_string(std::min(runner.currentWave + 1, waves)) + "/" + std::to_string(waves);
        const std::string expected = left > 0 ? "Wave " + wave + " · " + std::to_string(left) + " left" : "Wave " + wave;
        // The counter rises only on a mismatch, so the first five are reported and later ones stay
        // silent instead of flooding the log.
        if (Shown(hud.txtWave) != expected && faults++ < 5)
            ADD_FAILURE() << "at " << f / 60.0f << " s the marker reads \"" << Shown(hud.txtWave) << "\", not \""
                          << expected << "\"";
        markers.insert(Shown(hud.txtWave));

        const Boss1* boss = nullptr;
        for (Behaviour* b : world.scene().behaviours())
            if (auto* e = dynamic_cast<Boss1*>(b); e && e->gameObject().activeInHierarchy()) boss = e;
        const bool panel = hud.bossPanel && hud.bossPanel->activeInHierarchy();
        // Requiring hp above zero also keeps the division in the fill check valid.
        if (boss && !boss->isDead && boss->currentHP > 0.0f && boss->hp > 0.0f) {
            ++bossSamples;
            EXPECT_TRUE(panel) << "no boss bar at " << f / 60.0f << " s";
            EXPECT_EQ(Shown(hud.txtBossName), "Forest Warden");
            EXPECT_NEAR(hud.imgBossHp->fillAmount, boss->currentHP / boss->hp, 0.02f);
        } else if (bossSamples > 0) {
            // A sample without a living boss means a fall only after one has been seen; before
            // that the boss has simply not arrived.
            bossFell = true;
            if (!panel) ++goneAfterDeath;
        }
    }
    EXPECT_EQ(run.watcher->result(), "win");
    EXPECT_GT(bossSamples, 8) << "the boss was hardly seen";
    EXPECT_TRUE(bossFell);
    EXPECT_GT(goneAfterDeath, 0) << "the boss bar stayed after the boss fell";
    // Every wave showed, with its count going down.
    for (const char* w : {"Wave 1/3", "Wave 2/3", "Wave 3/3"}) {
        bool seen = false;
        // rfind with position 0 tests for a prefix. Including the separator means a bare "Wave
        // 3/3", shown with no enemies left, does not count.
        for (const std::string& m : markers) seen = seen || m.rfind(std::string(w) + " · ", 0) == 0;
        EXPECT_TRUE(seen) << w << " with enemies left never showed";
    }

    LanguageManager::Instance->SetLanguage(LanguageType::Vietnamese);
    hud.UpdateWave(2, 3, 5);
    EXPECT_EQ(Shown(hud.txtWave), "Đợt 2/3 · còn 5");
    hud.UpdateWave(3, 3, 0);
    EXPECT_EQ(Shown(hud.txtWave), "Đợt 3/3");
    hud.UpdateBoss(EnemyType::boss3, 40.0f, 100.0f);
    EXPECT_EQ(Shown(hud.txtBossName), "Bóng Ma Băng Giá");
    EXPECT_FLOAT_EQ(hud.imgBossHp->fillAmount, 0.4f);
    hud.UpdateBoss(EnemyType::boss3, 0.0f, 100.0f);
    EXPECT_FALSE(hud.bossPanel->activeInHierarchy());
    LanguageManager::Instance->SetLanguage(LanguageType::English);

    world.scene().DestroyAll();
    LevelRun::Teardown();
}

}  // namespace
}  // namespace gb
