// The shared enemy rules: initialisation, pop-in, the attack timer, the
// hit reaction (knock-back table, stun, flash, numbers) and dying.
#include <cmath>

#include <gtest/gtest.h>

#include "combat/DamageController.h"
#include "enemies/EnemyCloseFight.h"
#include "enemies/SkeletonMaterial.h"
#include "EnemyWorld.h"
#include "platform/animation/SkeletonAnimation.h"

namespace gb::enemy_test {
namespace {

// Puts one enemy at a time through spawning, pop-in, attacks, hits, stuns, falls and death, and
// checks the state it is left in. A typical test takes a base tuning, changes the fields its rule
// depends on, spawns from it, then calls TakeDamage or steps game time to a moment just before or
// after a limit. What the enemy causes outside itself is read from numbers, posts.events and
// coinThrows, which keep growing through a test, so exact sizes also prove that nothing happened
// twice. Tests that need a moving or full-size enemy first step past the pop-in. Playing reads
// animation track 0 and gives an empty string when nothing is on it.
std::string Playing(EnemyControl& e) {
    TrackEntry* entry = e.ani->state()->GetCurrent(0);
    return entry ? entry->animationName() : "";
}

using EnemyControlTest = EnemyWorld;

// Spawning at y 6 must not matter: Init moves the enemy to its tuned height of 0.25. The tuned
// 100s come out as 115 hit points and 108 attack, so the tuning holds start values and not final
// ones.
TEST_F(EnemyControlTest, InitStandsAtItsHeightWithLevelNumbersAndACoinDraw) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.hpStart = 100.0f;
    t.atkStart = 100.0f;
    t.ofssetY = 0.25f;
    EnemyControl* enemy = Spawn(t, 4.0f, 6.0f);
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(enemy->transform().position().y, 0.25f);
    EXPECT_NEAR(enemy->hp, 115.0f, 1e-3f);
    EXPECT_NEAR(enemy->currentHP, 115.0f, 1e-3f);
    EXPECT_NEAR(enemy->attack, 108.0f, 1e-3f);
    EXPECT_TRUE(enemy->playerControl == hero);
    EXPECT_FALSE(enemy->triggerAtt[0]->activeSelf());
    EXPECT_EQ(Playing(*enemy), "idle");
    // Two coins of 2, or three or four of 1: never anything else.
    for (int i = 0; i < 40; ++i) {
        enemy->Init(1, EnemyType::enemy12);
        // Packs the draw into one number, count in the tens and value in the units: 22 is two
        // coins of 2, 31 and 41 are three or four coins of 1. Init is repeated on the same enemy
        // because each call draws again.
        const int pair = enemy->coinDrop * 10 + enemy->valueCoin;
        EXPECT_TRUE(pair == 22 || pair == 31 || pair == 41) << pair;
    }
}

TEST_F(EnemyControlTest, PopInKeepsItStillButItStillTurns) {
    EnemyControl* enemy = Spawn(Tuning("EnemyCloseFight"), -5.0f);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->transform().localScale.x, 0.0f);
    // At 0.43 s the pop-in is nearly over but canStart is still false; by 0.73 s it must have
    // ended, with the scale at 1 and the enemy walking.
    StepSeconds(0.43f);
    // The hero is to the right: it has turned that way but not moved.
    EXPECT_TRUE(enemy->isFlipChar);
    EXPECT_FLOAT_EQ(enemy->transform().position().x, -5.0f);
    EXPECT_FALSE(enemy->canStart);
    StepSeconds(0.3f);
    EXPECT_TRUE(enemy->canStart);
    EXPECT_GT(enemy->transform().position().x, -5.0f);
    EXPECT_NEAR(enemy->transform().localScale.x, 1.0f, 1e-4f);
    EXPECT_EQ(Playing(*enemy), "run");
}

// The enemy stands 1 unit from the hero with a reach of 2, so it never needs to walk and x must
// stay exactly 1. Strikes are due at about 1.5, 3.0 and 4.5 s, and the steps add up to 5.4 s,
// which gives three starts.
TEST_F(EnemyControlTest, InsideTheBandItStrikesOnItsTimerAndIdlesBetween) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.timeAttack = 1.5f;
    t.offsetXAtt = 2.0f;
    auto* enemy = Spawn<EnemyCloseFight>(t, 1.0f);
    ASSERT_NE(enemy, nullptr);
    std::vector<float> starts;
    enemy->ani->state()->AddStartListener([&](TrackEntry& e) {
        if (e.animationName() == "attack") starts.push_back(Time::GameTime());
    });
    // Stops about 0.3 s into the first attack, while its hit box is on. The next 0.2 s carries it
    // past the closing event, and 0.4 s more past the end of the animation.
    StepSeconds(1.5f + 0.3f);
    ASSERT_EQ(starts.size(), 1u);
    // The strike's hit box is on between the attack's two events.
    EXPECT_TRUE(enemy->triggerAtt[0]->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(enemy->triggerAtt[0]->activeSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(enemy->isAttacking);
    EXPECT_EQ(Playing(*enemy), "idle");
    StepSeconds(3.0f);
    ASSERT_EQ(starts.size(), 3u);
    // Animations start on frame steps, so the gap between two strikes can miss 1.5 s by about a
    // frame.
    EXPECT_NEAR(starts[1] - starts[0], 1.5f, kFrame * 1.5f);
    EXPECT_NEAR(starts[2] - starts[1], 1.5f, kFrame * 1.5f);
    EXPECT_FLOAT_EQ(enemy->transform().position().x, 1.0f);
}

// The push normally comes from a random draw, so each case writes a fixed one into dump_ThrowOut
// and compares against it. A knock-down uses its own velocity of (2, 1) instead of the draw, and
// only works on an enemy that can fall; on others it acts as a plain hit. A boss starts taking
// pushes once it is marked as fallen, while a flyer takes none even then.
TEST_F(EnemyControlTest, KnockBackFollowsTheHitAndTheEnemy) {
    const glm::vec2 drawn{1.5f, 0.7f};
    // hitFalls belongs to the hit; canFall, fly and boss go into the tuning; fallen is the enemy's
    // state before the hit. The last two columns are what the hit must leave behind.
    struct Case {
        const char* what;
        bool hitFalls, canFall, fallen, fly, boss;
        glm::vec2 velocity;
        bool fallenAfter;
    } cases[] = {
        {"plain hit pushes", false, false, false, false, false, drawn, false},
        {"a boss is not pushed", false, false, false, false, true, {0, 0}, false},
        {"a flyer is not pushed", false, false, false, true, false, {0, 0}, false},
        {"a fallen boss is pushed", false, true, true, false, true, drawn, true},
        {"a fallen flyer is not", false, true, true, true, false, {0, 0}, true},
        {"knock-down falls", true, true, false, false, false, {2, 1}, true},
        {"knock-down on a boss only marks it", true, true, false, false, true, {0, 0}, true},
        {"knock-down on a sturdy enemy pushes", true, false, false, false, false, drawn, false},
    };
    for (const Case& c : cases) {
        EnemyTuning t = Tuning("EnemyCloseFight");
        // Plenty of hit points, so the 1-point hit cannot kill and bring the death rules into the
        // result.
        t.hpStart = 10000.0f;
        t.isCanFall = c.canFall;
        t.isFly = c.fly;
        t.isBoss = c.boss;
        EnemyControl* enemy = Spawn(t, 3.0f, 0.0f, std::string("knock ") + c.what);
        ASSERT_NE(enemy, nullptr) << c.what;
        enemy->isFall = c.fallen;
        enemy->dump_ThrowOut = drawn;
        DamageAttack hit = Hit(1.0f);
        hit.isFall = c.hitFalls;
        enemy->TakeDamage(hit);
        // Read straight after the hit with no step between, so gravity and walking have not
        // changed the velocity yet.
        const glm::vec2 v = enemy->GetComponent<Body>()->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-4f) << c.what;
        EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.what;
        EXPECT_EQ(enemy->isFall, c.fallenAfter) << c.what;
    }
}

// Both the AttackPlayer tag and a DamageController are needed to hurt. The wrong tag does nothing
// at all, the right tag without a controller still draws a push, and the two together take the
// hero's 30 attack points and show one number.
TEST_F(EnemyControlTest, HeroAttackColliderHurtsShowsTheNumberAndPushesAway) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.hpStart = 1000.0f;
    EnemyControl* enemy = Spawn(t, 0.6f);
    ASSERT_NE(enemy, nullptr);
    hero->attack = 30.0f;
    StepSeconds(0.5f);

    // Builds the blade inactive and switches it on only when tag, box and controller are in place,
    // so the first contact already sees the finished object. Two steps let the contact be handled,
    // and destroying it at once keeps it from overlapping the next strike.
    auto strike = [&](const char* tag, bool withController) {
        GameObject* blade = scene().CreateObject("blade", nullptr, false);
        blade->tag = tag;
        blade->transform().localPosition = {0.6f, 0.7f, 0.0f};
        BoxColliderDef def;
        def.isTrigger = true;
        blade->AddComponent<BoxCollider>(def);
        if (withController) {
            auto* damage = blade->AddComponent<DamageController>();
            damage->typeChar = TypeCharacter::Enemy;  // a record that always hurts
            damage->characterController = hero;
        }
        blade->SetActive(true);
        Step(2);
        scene().DestroyImmediate(blade);
    };
    const float full = enemy->currentHP;
    strike("Untagged", true);
    EXPECT_FLOAT_EQ(enemy->currentHP, full);
    strike("AttackPlayer", false);
    EXPECT_FLOAT_EQ(enemy->currentHP, full);
    EXPECT_GT(enemy->dump_ThrowOut.x, 0.0f);  // drawn anyway, away from the hero on its left
    strike("AttackPlayer", true);
    EXPECT_FLOAT_EQ(enemy->currentHP, full - 30.0f);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_FLOAT_EQ(numbers[0], 30.0f);
    // The enemy stands to the right of the hero, so a push away from him is positive; its size is
    // drawn between 1 and 2.
    EXPECT_GE(enemy->dump_ThrowOut.x, 1.0f);
    EXPECT_LE(enemy->dump_ThrowOut.x, 2.0f);
}

// The hits land at 0 and 0.1 s. The overlay must still be there at 0.25 s, 0.15 s after the second
// hit, and be gone at 0.35 s. If the second hit did not restart the flash, the first one's end
// would remove it too early.
TEST_F(EnemyControlTest, HitFlashRestartsAndEndsAfterTheLastHit) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.hpStart = 1000.0f;
    EnemyControl* enemy = Spawn(t, 3.0f);
    ASSERT_NE(enemy, nullptr);
    EXPECT_FALSE(enemy->mesh->HasOverlay());
    DamageAttack hit = Hit(1.0f);
    enemy->TakeDamage(hit);
    EXPECT_TRUE(enemy->mesh->HasOverlay());
    StepSeconds(0.1f);
    enemy->TakeDamage(hit);
    StepSeconds(0.15f);
    EXPECT_TRUE(enemy->mesh->HasOverlay());
    StepSeconds(0.1f);
    EXPECT_FALSE(enemy->mesh->HasOverlay());
}

// canHurt only guards the hit points and the number shown; the push of the reaction is applied
// either way.
TEST_F(EnemyControlTest, AHurtlessHitPushesButTakesNothing) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.hpStart = 100.0f;
    EnemyControl* enemy = Spawn(t, 3.0f);
    enemy->dump_ThrowOut = {1.0f, 0.5f};
    DamageAttack hit = Hit(50.0f);
    hit.canHurt = false;
    enemy->TakeDamage(hit);
    EXPECT_FLOAT_EQ(enemy->currentHP, enemy->hp);
    EXPECT_TRUE(numbers.empty());
    EXPECT_NEAR(enemy->GetComponent<Body>()->velocity().x, 1.0f, 1e-4f);
}

// The first stun runs from 0 to 2 s and the second hit comes at about 1 s. At 1.9 s the enemy is
// still held, and at 2.1 s it is free; a stun that restarted would hold it until about 3 s. Being
// held means that neither its position nor its animation clock moves.
TEST_F(EnemyControlTest, ASecondStunDoesNotExtendTheFirst) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.hpStart = 1000.0f;
    EnemyControl* enemy = Spawn(t, 6.0f);
    ASSERT_NE(enemy, nullptr);
    StepSeconds(0.6f);
    DamageAttack stun = Hit(1.0f);
    stun.isShock = true;
    stun.timeShock = 2.0f;
    enemy->TakeDamage(stun);
    Step(1);
    const float x = enemy->transform().position().x;
    EXPECT_TRUE(enemy->isShock);
    EXPECT_EQ(enemy->ani->state()->timeScale, 0.0f);
    StepSeconds(1.0f);
    enemy->TakeDamage(stun);
    StepSeconds(0.9f);
    EXPECT_TRUE(enemy->isShock);
    EXPECT_NEAR(enemy->transform().position().x, x, 1e-3f);
    StepSeconds(0.2f);
    EXPECT_FALSE(enemy->isShock);
    EXPECT_EQ(enemy->ani->state()->timeScale, 1.0f);
    Step(5);
    EXPECT_LT(enemy->transform().position().x, x);
}

// The order of the two posts matters, so the whole list is compared. Counted from the hit, the die
// animation ends at 0.5 s, when the coins are thrown and the blinking begins; the object is still
// active at 1.65 s and gone at 1.75 s.
TEST_F(EnemyControlTest, DeathPostsLevelUpThenSpawnWaveThenBlinksOutWithCoins) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.hpStart = 100.0f;
    EnemyControl* enemy = Spawn(t, 3.0f);
    ASSERT_NE(enemy, nullptr);
    StepSeconds(0.5f);
    // The tuned 100 becomes 115 at Init, so this hit leaves exactly zero, which must already count
    // as dead.
    DamageAttack kill = Hit(115.0f);  // exactly the hit points
    enemy->TakeDamage(kill);
    EXPECT_TRUE(enemy->isDead);
    ASSERT_EQ(posts.events, (std::vector<std::string>{"LevelUp", "SpawnWave"}));
    EXPECT_FLOAT_EQ(posts.levelUpExp, 1.0f);
    EXPECT_EQ(enemy->gameObject().layer, EnemyControl::kLayerDead);
    EXPECT_EQ(Playing(*enemy), "die");

    // A dead enemy ignores further hits: there is no second number and no second pair of posts.
    DamageAttack more = Hit(5.0f);
    enemy->TakeDamage(more);
    EXPECT_EQ(numbers.size(), 1u);
    EXPECT_EQ(posts.events.size(), 2u);

    const float dieEnds = Time::GameTime() + 0.5f;
    StepSeconds(0.55f);
    ASSERT_EQ(coinThrows.size(), 1u);
    EXPECT_NEAR(coinThrows[0], dieEnds, 2 * kFrame);
    // The total worth of the coins, not their count: two coins of 2 or four of 1 make 4, three of
    // 1 make 3.
    EXPECT_TRUE(coinsThrown == 3 || coinsThrown == 4);
    EXPECT_EQ(enemy->ani->skeleton()->color.a, 0.0f);
    StepSeconds(1.1f);
    EXPECT_TRUE(enemy->gameObject().activeSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(enemy->gameObject().activeSelf());
    EXPECT_EQ(coinThrows.size(), 1u);
}

// Recycling by hand in the middle of the fade-out leaves its remaining steps pending. If they
// survived the reuse, they would hide or switch off the new enemy, so colour, layer and dead flag
// must all be fresh. The wait of 1.5 s outlasts the rest of the old fade.
TEST_F(EnemyControlTest, ALeftoverFadeOutNeverTouchesTheEnemyItWasReusedAs) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.hpStart = 10.0f;
    EnemyControl* enemy = Spawn(t, 3.0f);
    DamageAttack kill = Hit(100.0f);
    enemy->TakeDamage(kill);
    StepSeconds(0.6f);  // death animation over, fade-out running
    ObjectPool::Get().Recycle(&enemy->gameObject());
    EnemyControl* again = Spawn(t, 3.0f);
    // The test means something only if the pool hands back the very same object.
    ASSERT_EQ(again, enemy);
    StepSeconds(1.5f);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_EQ(again->ani->skeleton()->color.a, 1.0f);
    EXPECT_EQ(again->gameObject().layer, EnemyControl::kLayerAlive);
    EXPECT_FALSE(again->isDead);
}

// A living flyer hangs in the air because its gravity scale is 0. Death must turn gravity on, or
// the body would stay up there, and adds damping to slow the fall.
TEST_F(EnemyControlTest, ADeadFlyerDropsWithDrag) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.isFly = true;
    t.ofssetY = 2.0f;
    EnemyControl* enemy = Spawn(t, 3.0f, 2.0f);
    StepSeconds(0.6f);
    Body* body = enemy->GetComponent<Body>();
    EXPECT_EQ(body->gravityScale(), 0.0f);
    DamageAttack kill = Hit(1e6f);
    enemy->TakeDamage(kill);
    EXPECT_EQ(body->gravityScale(), 1.0f);
    EXPECT_EQ(body->linearDamping(), EnemyControl::kDeadFlyerDrag);
}

TEST_F(EnemyControlTest, APushedBackFlyerComesToRestNearItsHeight) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.isFly = true;
    t.ofssetY = 2.0f;
    t.offsetXAtt = 100.0f;  // it stays put and only swings at the hero
    EnemyControl* enemy = Spawn(t, 3.0f, 2.0f);
    StepSeconds(0.6f);
    DamageAttack push = Hit(1.0f);
    push.isPushBack = true;
    push.distancePushBack = 4.0f;
    enemy->TakeDamage(push);
    // Two seconds are enough to settle: the flyer must be almost still, less than 0.5 above its
    // height of 2, and within 1.5 of where it was pushed from.
    StepSeconds(2.0f);
    Body* body = enemy->GetComponent<Body>();
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_LT(enemy->transform().position().y, 2.5f);
    EXPECT_LT(std::abs(enemy->transform().position().x - 3.0f), 1.5f);
}

TEST_F(EnemyControlTest, AnEnemyDroppedFromAboveLandsOnItsFeetAndFightsOn) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.isMoveUpToDown = true;
    t.distance = 3.0f;
    t.moveSpeed2 = 0.5f;
    EnemyControl* enemy = Spawn(t, 2.0f, 3.3f);
    EXPECT_NEAR(enemy->transform().position().y, 3.0f, 1e-4f);  // the drop's height above its feet
    // Spawning only places the enemy at the top of the drop; the fall starts with this call and
    // takes moveSpeed2, here 0.5 s.
    enemy->MoveDown();
    EXPECT_EQ(Playing(*enemy), "run");
    StepSeconds(0.55f);
    EXPECT_NEAR(enemy->transform().position().y, 0.0f, 0.05f);
    EXPECT_FALSE(enemy->dropping());
    // Landing does not make an ordinary enemy untouchable: it goes for the
    // hero and can still be beaten, and so counted.
    EXPECT_FALSE(enemy->isDead);
    const float landedX = enemy->transform().position().x;
    StepSeconds(0.3f);
    EXPECT_LT(enemy->transform().position().x, landedX);
    DamageAttack kill = Hit(1e6f);
    enemy->TakeDamage(kill);
    EXPECT_EQ(posts.events, (std::vector<std::string>{"LevelUp", "SpawnWave"}));
    // The pop-in was not cut short by the drop.
    EXPECT_NEAR(enemy->transform().localScale.x, 1.0f, 1e-4f);
}

// The drop aims at y -2 while the ground is at 0, so the landing has to come from the ground and
// not from reaching the target. The further 2 s show that it does not sink afterwards.
TEST_F(EnemyControlTest, ADropAimedBelowTheGroundStopsOnIt) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.isMoveUpToDown = true;
    t.distance = 4.0f;
    t.moveSpeed2 = 1.0f;
    t.ofssetY = -2.0f;  // its own idea of the floor is 2 units below the real one
    EnemyControl* enemy = Spawn(t, 2.0f, 3.3f);
    enemy->MoveDown();
    StepSeconds(1.2f);
    EXPECT_FALSE(enemy->dropping());
    EXPECT_NEAR(enemy->transform().position().y, 0.0f, 0.1f);
    StepSeconds(2.0f);
    EXPECT_NEAR(enemy->transform().position().y, 0.0f, 0.1f);
    EXPECT_TRUE(enemy->gameObject().activeSelf());
}

// Falling out of the world must post the same pair as a kill, since the wave would otherwise wait
// for an enemy nobody can reach, but it pays no coins. An enemy that was already beaten has posted
// its pair, so it is only removed.
TEST_F(EnemyControlTest, AnEnemyBelowTheWorldIsCountedOutOnce) {
    EnemyTuning t = Tuning("EnemyCloseFight");
    t.isFly = true;  // no gravity: it stays where it is put
    EnemyControl* falling = Spawn(t, 2.0f);
    StepSeconds(0.6f);
    falling->transform().SetPosition({2.0f, EnemyControl::kFallOutY - 1.0f, 0.0f});
    Step();
    EXPECT_EQ(posts.events, (std::vector<std::string>{"LevelUp", "SpawnWave"}));
    EXPECT_FALSE(falling->gameObject().activeSelf());
    EXPECT_TRUE(coinThrows.empty());

    // One already beaten is not counted a second time when its body drops away.
    posts.events.clear();
    EnemyControl* beaten = Spawn(t, 2.0f);
    StepSeconds(0.6f);
    DamageAttack kill = Hit(1e6f);
    beaten->TakeDamage(kill);
    ASSERT_EQ(posts.events.size(), 2u);
    beaten->transform().SetPosition({2.0f, EnemyControl::kFallOutY - 1.0f, 0.0f});
    Step();
    EXPECT_EQ(posts.events.size(), 2u);
    EXPECT_FALSE(beaten->gameObject().activeSelf());
}

}  // namespace
}  // namespace gb::enemy_test
