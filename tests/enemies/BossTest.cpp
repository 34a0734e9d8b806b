// What every boss shares: one threshold per hit, plain damage without
// knock-back, the double payout of a death with slow motion, thresholds
// re-armed for the next appearance, and the health bar hanging over it.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "BossWorld.h"
#include "enemies/SpriteClipping.h"
#include "platform/physics/Body.h"

namespace gb::enemy_test {
namespace {

using BossTest = BossWorld;

TEST_F(BossTest, EachHitFiresAtMostTheNextThresholdAndTakesThePlainDamage) {
    Boss1* boss = SpawnBoss(EnemyType::boss1, 2.0f);
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->listRatioSkill.size(), 2u);
    StepSeconds(0.5f);

    // A hurtless hit takes nothing and fires nothing.
    DamageAttack hurtless = Hit(900.0f);
    hurtless.canHurt = false;
    boss->TakeDamage(hurtless);
    EXPECT_FLOAT_EQ(boss->currentHP, boss->hp);
    EXPECT_FALSE(boss->canUsingSkill);

    // From full to 30 % in one critical hit: only the 0.7 threshold fires,
    // the damage is not multiplied, and the boss is not pushed.
    DamageAttack big = Hit(0.7f * boss->hp);
    big.isCrit = true;
    big.crit = 3.0f;
    boss->TakeDamage(big);
    EXPECT_NEAR(boss->currentHP, 0.3f * boss->hp, 0.01f);
    EXPECT_EQ(boss->currentIndexRatio, 1);
    EXPECT_TRUE(boss->listRatioSkill[0].isCall);
    EXPECT_FALSE(boss->listRatioSkill[1].isCall);
    EXPECT_TRUE(boss->canUsingSkill);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_NEAR(numbers[0], 0.7f * boss->hp, 0.01f);
    EXPECT_NEAR(boss->GetComponent<Body>()->velocity().x, 0.0f, 1e-3f);

    // The next hit, however small, fires the 0.4 threshold; then there is none left.
    DamageAttack small = Hit(1.0f);
    boss->TakeDamage(small);
    EXPECT_EQ(boss->currentIndexRatio, 2);
    EXPECT_TRUE(boss->listRatioSkill[1].isCall);
    boss->canUsingSkill = false;
    boss->TakeDamage(small);
    EXPECT_EQ(boss->currentIndexRatio, 2);
    EXPECT_FALSE(boss->canUsingSkill);
}

TEST_F(BossTest, WithoutThresholdsTheBossOnlyEverAttacksNormally) {
    Boss1* boss = SpawnBoss(EnemyType::boss1, 2.0f);
    ASSERT_NE(boss, nullptr);
    boss->listRatioSkill.clear();
    HitTo(*boss, 0.05f);
    EXPECT_FALSE(boss->canUsingSkill);
    EXPECT_TRUE(StepUntilPlaying(*boss, "attack"));
}

TEST_F(BossTest, AOneHitKillPostsOnceSlowsTimeAndPaysOutTwice) {
    Boss1* boss = SpawnBoss(EnemyType::boss1, 2.0f);
    ASSERT_NE(boss, nullptr);
    StepSeconds(0.5f);
    DamageAttack kill = Hit(boss->hp);
    boss->TakeDamage(kill);
    EXPECT_TRUE(boss->isDead);
    EXPECT_EQ(posts.events, (std::vector<std::string>{"LevelUp", "SpawnWave"}));
    EXPECT_FLOAT_EQ(posts.levelUpExp, 1.0f);
    EXPECT_EQ(coinThrows.size(), 1u);
    EXPECT_LT(Time::TimeScale(), 0.1f);
    EXPECT_EQ(Playing(*boss), "die");
    // A boss keeps its own layer when it dies.
    EXPECT_EQ(boss->gameObject().layer, Layers::NameToLayer("Boss"));

    DamageAttack more = Hit(5.0f);
    boss->TakeDamage(more);
    EXPECT_EQ(posts.events.size(), 2u);
    EXPECT_EQ(numbers.size(), 1u);

    // The second payout comes as the body starts to blink out.
    world.StepUntil([&] { return coinThrows.size() == 2; }, 2000);
    ASSERT_EQ(coinThrows.size(), 2u);
    EXPECT_TRUE(boss->gameObject().activeSelf());
    world.StepUntil([&] { return !boss->gameObject().activeSelf(); }, 2000);
    EXPECT_FALSE(boss->gameObject().activeSelf());
    EXPECT_EQ(coinThrows.size(), 2u);
    EXPECT_EQ(posts.events.size(), 2u);
}

TEST_F(BossTest, TheNextAppearanceOfTheSameBossFiresItsThresholdsAgain) {
    Boss1* boss = SpawnBoss(EnemyType::boss1, 2.0f);
    ASSERT_NE(boss, nullptr);
    HitTo(*boss, 0.5f);
    ASSERT_EQ(boss->currentIndexRatio, 1);
    ObjectPool::Get().Recycle(&boss->gameObject());
    EXPECT_EQ(boss->currentIndexRatio, 0);
    EXPECT_FALSE(boss->canUsingSkill);
    EXPECT_FALSE(boss->listRatioSkill[0].isCall);

    Boss1* again = SpawnBoss(EnemyType::boss1, 2.0f);
    ASSERT_EQ(again, boss);  // the pool hands the same object back
    HitTo(*again, 0.5f);
    EXPECT_EQ(again->currentIndexRatio, 1);
    EXPECT_TRUE(again->canUsingSkill);
}

TEST_F(BossTest, TheBarHangsOverTheBossUnturnedAndShowsTheHealthLeft) {
    Boss1* boss = SpawnBoss(EnemyType::boss1, 2.0f);
    ASSERT_NE(boss, nullptr);
    GameObject* bar = boss->parentHeal.Get();
    SpriteClipping* fill = boss->barHeal.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(fill, nullptr);
    const glm::vec3 builtScale = bar->transform().localScale;
    StepSeconds(0.6f);
    EXPECT_TRUE(bar->activeInHierarchy());
    EXPECT_EQ(bar->transform().parent(), nullptr);
    EXPECT_EQ(bar->transform().localScale, builtScale);
    const glm::vec3 at = bar->transform().position();
    EXPECT_NEAR(at.x, boss->transform().position().x, 0.02f);
    EXPECT_NEAR(at.y, boss->transform().position().y + 2.0f, 0.02f);

    // It follows the boss but never turns with it.
    heroObject->transform().localPosition = {8.0f, 0.0f, 0.0f};
    StepSeconds(1.0f);
    EXPECT_GT(boss->transform().position().x, 2.1f);
    EXPECT_GT(std::abs(boss->transform().localRotation.y), 0.99f);
    EXPECT_NEAR(bar->transform().position().x, boss->transform().position().x, 0.1f);
    EXPECT_NEAR(std::abs(bar->transform().rotation().y), 0.0f, 1e-5f);

    // The fill is cut at the fraction of health left.
    std::vector<Vertex2D> full;
    fill->BuildGeometry(full);
    ASSERT_FALSE(full.empty()) << "the bar sprites are missing";
    auto extent = [](const std::vector<Vertex2D>& v) {
        float lo = 1e9f, hi = -1e9f;
        for (const Vertex2D& p : v) {
            lo = std::min(lo, p.position.x);
            hi = std::max(hi, p.position.x);
        }
        return std::pair<float, float>(lo, hi);
    };
    const auto [left, right] = extent(full);
    HitTo(*boss, 0.25f);
    EXPECT_NEAR(fill->clip, 0.25f, 1e-4f);
    std::vector<Vertex2D> quarter;
    fill->BuildGeometry(quarter);
    const auto [qLeft, qRight] = extent(quarter);
    EXPECT_NEAR(qLeft, left, 1e-4f);
    EXPECT_NEAR(qRight, left + 0.25f * (right - left), 1e-3f);

    // At zero the bar is put away under the boss.
    HitTo(*boss, 0.0f);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(bar->transform().parent(), &boss->transform());
}

}  // namespace
}  // namespace gb::enemy_test
