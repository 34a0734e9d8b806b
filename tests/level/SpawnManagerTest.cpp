/*
 * Plays levels through a runner and checks its counters, the gates' barriers and the number of
 * wins. A test sets the level text with UseLevel, calls ReStartMap, closes a gate to start its
 * wave and then kills enemies, in that order, since each step works on what the one before set up.
 * The runner, game state, hero and win count come from the fixture, and StepSeconds moves time on
 * where a wait or an animation has to end.
 */
#include <vector>

#include "level/LevelRunnerWorld.h"

namespace gb::level_test {
namespace {

class SpawnManagerTest : public LevelRunnerWorld {};

// The handle is tested first, so an object that is gone counts as not up and is not dereferenced.
bool Up(const Handle<GameObject>& object) { return object && object->activeSelf(); }

TEST_F(SpawnManagerTest, SixThenFourCountsThroughBothTurnsAndOpensTheNextWave) {
    UseLevel(Level(Wave(Turn(6) + "," + Turn(4)) + "," + Wave(Turn(5))));
    runner->ReStartMap(HeroType::Tempest);
    // The first turn is counted as soon as the gate closes, with no frame stepped in between.
    gate(0).CloseWave();
    EXPECT_EQ(runner->countEnemy, 6);
    EXPECT_TRUE(Up(gate(0).checkLeft));
    EXPECT_TRUE(Up(gate(0).checkRight));
    EXPECT_FALSE(Up(gate(0).checkMid));

    // Six minus two leaves 4, which is still too many for the next turn. The third kill leaves 3,
    // and the four of turn 1 make it 7.
    Kill(2);
    EXPECT_EQ(runner->currentTurn, 0);
    Kill(1);  // 3 left: the second turn joins them
    EXPECT_EQ(runner->currentTurn, 1);
    EXPECT_EQ(runner->countEnemy, 7);

    // One enemy is left of the 7, and the wave holds until it falls. The next kill then moves to
    // wave 1 and sets the turn back to 0.
    Kill(6);
    EXPECT_EQ(runner->currentWave, 0);
    Kill(1);
    EXPECT_EQ(runner->currentWave, 1);
    EXPECT_EQ(runner->currentTurn, 0);
    EXPECT_TRUE(gate(1).gameObject().activeSelf());
    EXPECT_TRUE(Up(gate(1).checkMid));
    EXPECT_FALSE(Up(gate(1).checkLeft));
    EXPECT_FALSE(Up(gate(1).checkRight));
    EXPECT_TRUE(Up(gate(0).checkLeft));  // the way back stays shut
    EXPECT_FALSE(Up(gate(0).checkRight));
    EXPECT_EQ(wins, 0);
}

TEST_F(SpawnManagerTest, ATooSmallTurnBeforeTheLastKeepsTheTurnsAfterItBack) {
    UseLevel(Level(Wave(Turn(3) + "," + Turn(4)) + "," + Wave(Turn(4))));
    runner->ReStartMap(HeroType::Tempest);
    gate(0).CloseWave();
    // The count runs 2, 1, 0 and none of these brings out turn 1, whereas in the test above it
    // came on reaching 3. A turn that starts at 3 therefore never triggers its successor, which is
    // the layout the level validator reports as kSmallTurn.
    Kill(3);
    EXPECT_EQ(runner->currentTurn, 0);
    EXPECT_EQ(runner->currentWave, 1);  // turn 1 of wave 0 was skipped
}

TEST_F(SpawnManagerTest, LastKillWinsAfterFourSecondsOnlyWhilePlaying) {
    UseLevel(Level(Wave(Turn(4))));
    runner->ReStartMap(HeroType::Tempest);
    // Until the entrance's zoom ends the level is being prepared (pausable,
    // but nobody fights yet).
    EXPECT_EQ(game->gameState, GameState::prepair);
    game->gameState = GameState::playing;
    gate(0).CloseWave();
    Kill(4);
    // The win stands: a blast still out when the last enemy falls cannot
    // turn it into a defeat during the wait.
    DamageAttack lethal;
    lethal.canHurt = true;
    lethal.damage = 1e9f;
    hero->TakeDamage(lethal);
    EXPECT_FALSE(hero->isDead);
    // 3.9 and then 0.2 more seconds put the two checks on either side of the four-second wait.
    StepSeconds(3.9f);
    EXPECT_EQ(wins, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(wins, 1);

    runner->CleanMap();
    runner->ReStartMap(HeroType::Tempest);
    gate(0).CloseWave();
    // The state changes before the last kill. Five seconds outlast the wait, so an unchanged win
    // count shows that no win was merely late.
    game->gameState = GameState::gameover;
    Kill(4);
    StepSeconds(5.0f);
    EXPECT_EQ(wins, 1);
}

TEST_F(SpawnManagerTest, OnAndroidAnAvailableInterstitialShowsOnEveryOtherWin) {
    UseLevel(Level(Wave(Turn(4))));
    int ads = 0;
    AdsHooks::isAndroid = [] { return true; };
    AdsHooks::isInterstitialReady = [] { return true; };
    AdsHooks::showInterstitial = [&ads](std::function<void()> closed) {
        ++ads;
        // Reporting the ad as closed at once keeps it from adding time to the 4.1 seconds stepped
        // for each win.
        closed();
    };
    std::vector<int> adsAtWin;
    for (int play = 0; play < 3; ++play) {
        runner->CleanMap();
        runner->ReStartMap(HeroType::Tempest);
        game->gameState = GameState::playing;  // the entrance is over
        gate(0).CloseWave();
        Kill(4);
        StepSeconds(4.1f);
        adsAtWin.push_back(ads);
    }
    EXPECT_EQ(wins, 3);
    // The first win shows an ad, the second does not and the third does, so the running totals are
    // 1, 1 and 2.
    EXPECT_EQ(adsAtWin, (std::vector<int>{1, 1, 2}));
}

TEST_F(SpawnManagerTest, EnemiesEnterAtTheirGateOrDropOnTheHero) {
    // left, right, up (the right gate too), a boss entry, a dropper.
    UseLevel(Level(Wave(R"({"timeStart":0.5,"listEnemy":[)" + Entry(1, 0) + "," + Entry(1, 1) + "," + Entry(1, 2) +
                        "," + Entry(1, 1, 0.1f, true) + "," + Entry(12, 1) + "]}")));
    runner->ReStartMap(HeroType::Tempest);
    runner->playerControl = hero;
    // The dropper's x is compared with this 5, away from both gate sides, to show that it follows
    // the hero.
    heroObject->transform().SetPosition({5.0f, kGroundY, 0.0f});
    gate(0).CloseWave();
    std::vector<GameObject*> spawned;
    std::vector<float> spawnX;  // where each stood in the frame it appeared, before bodies push apart
    const float leftX = gate(0).checkLeft->transform().position().x;
    const float rightX = gate(0).checkRight->transform().position().x;
    StepSeconds(0.5f);
    // The limit of 120 frames turns a missing spawn into a failed size check instead of an endless
    // loop.
    for (int frame = 0; frame < 120 && spawned.size() < 5; ++frame) {
        // Each active enemy is recorded once, in order of appearance. The checks below index by
        // that order and so depend on the entries' order in the level: 0 left, 1 right, 2 up, 3
        // boss entry, 4 dropper.
        for (const Behaviour* b : scene().behaviours()) {
            auto* enemy = dynamic_cast<const EnemyControl*>(b);
            if (enemy && enemy->gameObject().activeSelf() &&
                std::find(spawned.begin(), spawned.end(), &enemy->gameObject()) == spawned.end())
            {
                spawned.push_back(&enemy->gameObject());
                spawnX.push_back(enemy->transform().position().x);
            }
        }
        Step(1);
    }
    ASSERT_EQ(spawned.size(), 5u);
    StepSeconds(0.6f);  // the pop-in has grown them to their scale
    // Gate spawns stand one unit inside the barriers: left plus 1, right minus 1.
    EXPECT_FLOAT_EQ(spawnX[0], leftX + 1.0f);
    EXPECT_FLOAT_EQ(spawnX[1], rightX - 1.0f);
    EXPECT_FLOAT_EQ(spawnX[2], rightX - 1.0f);
    EXPECT_FLOAT_EQ(spawned[1]->transform().localScale.x, 1.5f);  // the template's scaleBoss
    EXPECT_FLOAT_EQ(spawned[3]->transform().localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(spawnX[4], 5.0f);
    EXPECT_NEAR(spawned[4]->transform().position().y, kGroundY, 0.05f);  // it dropped onto the floor, not through it
    // Five enemies of two types leave two entries, so this list does not hold one entry per enemy.
    EXPECT_EQ(runner->listEnemy.size(), 2u);
}

TEST_F(SpawnManagerTest, CleanMapDuringTheStartWaitSpawnsNothingLater) {
    UseLevel(Level(Wave(Turn(4, 2.0f))));
    runner->ReStartMap(HeroType::Tempest);
    gate(0).CloseWave();
    // One second is halfway through the two-second start wait. The three seconds after the
    // clean-up run well past its end, so a spawn still pending would show.
    StepSeconds(1.0f);
    runner->CleanMap();
    StepSeconds(3.0f);
    EXPECT_EQ(ObjectPool::Get().InstanceCount(ObjectTemplate::Find("enemy11")), 0u);
}

TEST_F(SpawnManagerTest, RestartRecyclesEveryEnemyAndPickupAndStartsAtWaveZero) {
    UseLevel(Level(Wave(Turn(4) + "," + Turn(4)) + "," + Wave(Turn(4)) + "," + Wave(Turn(4))));
    runner->ReStartMap(HeroType::Tempest);
    gate(0).CloseWave();
    Kill(4);  // the second turn of wave 0 is out
    // The first four kills took the count from 4 to 3, up to 7 with the second turn, and down to
    // 4. These four empty wave 0, so the gate closed next is that of wave 1.
    Kill(4);
    gate(1).CloseWave();
    StepSeconds(2.0f);
    runner->SpawnCoinInMap(2, {0.0f, 0.0f, 0.0f});
    ASSERT_GT(Active("enemy11"), 0u);
    ASSERT_EQ(Active(PickupTemplates::kCoin), 1u);

    // A handle can still be asked after the hero is destroyed, while the raw pointer would dangle.
    const Handle<GameObject> heroHandle(heroObject);
    runner->CleanMap();
    Step(1);
    EXPECT_EQ(Active("enemy11"), 0u);
    EXPECT_EQ(Active(PickupTemplates::kCoin), 0u);
    EXPECT_TRUE(runner->listEnemy.empty());
    EXPECT_FALSE(heroHandle);  // the hero is gone
    EXPECT_FALSE(runner->playerControl);
    // Nor do the level's gates stay behind the home page.
    for (size_t i = 0; i < runner->checkpoints.size(); ++i) EXPECT_FALSE(gate(i).gameObject().activeSelf()) << i;

    runner->ReStartMap(HeroType::Tempest);
    EXPECT_EQ(runner->currentWave, 0);
    EXPECT_TRUE(gate(0).gameObject().activeSelf());
    EXPECT_TRUE(Up(gate(0).checkLeft));
    EXPECT_TRUE(Up(gate(0).checkMid));
    for (size_t i = 1; i < runner->checkpoints.size(); ++i) EXPECT_FALSE(gate(i).gameObject().activeSelf()) << i;
}

TEST_F(SpawnManagerTest, TheHeroEnteringTheGateTriggerStartsTheWave) {
    UseLevel(Level(Wave(Turn(4))));
    runner->ReStartMap(HeroType::Tempest);
    // ASSERT ends the test here if ReStartMap left the hook unset, before it is called.
    ASSERT_TRUE(PlayerControl::closeWave);
    // The hook receives the gate's middle object, and the runner has to find the owning gate from
    // it.
    PlayerControl::closeWave(*gate(0).checkMid);
    EXPECT_EQ(runner->countEnemy, 4);
    EXPECT_EQ(runner->currentCheckpoint, &gate(0));
}

TEST_F(SpawnManagerTest, AGateSwirlsOnceItHasRisen) {
    UseLevel(Level(Wave(Turn(4))));
    runner->ReStartMap(HeroType::Tempest);
    Step(1);
    gate(0).CloseWave();
    StepSeconds(1.0f);
    const TrackEntry* left = gate(0).effectLeft->state()->GetCurrent(0);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->animationName(), Checkpoint::kAniSpin);
    EXPECT_TRUE(left->loop());
}

}  // namespace
}  // namespace gb::level_test
