// Faults of the fight seen in play, checked in the real level 1: walking
// through a dying enemy, a skill tap that starts nothing, and a restart with
// shots still in the air.
#include <gtest/gtest.h>

#include <string>

#include "core/GameManager.h"
#include "enemies/EnemyControl.h"
#include "enemies/EnemyTemplateTable.h"
#include "heroes/ButtonCooldown.h"
#include "heroes/InputControl.h"
#include "heroes/PlayerControl.h"
#include "level/SpawnManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/input/VirtualButtons.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "support/HeadlessRun.h"
#include "world/SoundManager.h"
#include "world/TemplateControl.h"

namespace gb {
namespace {

using testing_support::HeadlessRun;

// Starts the first fight in a headless run and offers helpers to add an enemy, measure contact
// damage and tap a button. The hero pointer is fetched in SetUp and shared by the tests.
class FightFaults : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so the tests can use the
        // hero without checking it again.
        ASSERT_TRUE(world.runtime);
        ASSERT_TRUE(testing_support::StartFirstFight(world, run));
        hero = GameManager::Ins->spawnManager->playerControl.Get();
        ASSERT_NE(hero, nullptr);
    }
    void TearDown() override { LevelRun::Teardown(); }

    /// An enemy12 popped in 4 units ahead of the hero.
    EnemyControl* SpawnEnemy() {
        const ObjectTemplate* source = GameManager::Ins->enemyTemplateTable->GetEnemy(EnemyType::enemy12);
        GameObject* object = ObjectPool::Get().Spawn(source, hero->transform().position() + glm::vec3(4, 0, 0));
        EnemyControl* enemy = object ? object->GetComponent<EnemyControl>() : nullptr;
        // A failed spawn gives a null result and no Init, so callers assert on the pointer before
        // using it.
        if (enemy) enemy->Init(1, EnemyType::enemy12);
        // 40 frames, about two thirds of a second, for the enemy to come in before a test acts on
        // it.
        world.Step(40);
        return enemy;
    }

    /// Hit points the hero loses while `enemy`'s body is put over it.
    float LossWalkingThrough(EnemyControl& enemy) {
        const float before = hero->currentHP;
        // The enemy is moved onto the hero and not the other way round, so the hero keeps its
        // place in the level. The contact shows up in the frames stepped next, which is why health
        // is read after them.
        enemy.transform().SetPosition(hero->transform().position());
        world.Step(6);
        return before - hero->currentHP;
    }

    // Two frames held and one after the release, so the game sees both the press and the letting
    // go.
    void Tap(const char* button) {
        VirtualButtons::Press(button);
        world.Step(2);
        VirtualButtons::Release(button);
        world.Step(1);
    }

    // Declared before run, so it is destroyed after it.
    HeadlessRun world;
    LevelRun run;
    PlayerControl* hero = nullptr;
};

TEST_F(FightFaults, ADyingEnemysBodyHurtsNobodyALivingOneDoes) {
    EnemyControl* dying = SpawnEnemy();
    ASSERT_NE(dying, nullptr);
    DamageAttack lethal;
    lethal.canHurt = true;
    lethal.damage = 1e9f;
    dying->TakeDamage(lethal);
    // No frame is stepped between the lethal hit and the move onto the hero, so the body is tested
    // right at the start of its death.
    ASSERT_TRUE(dying->isDead);
    EXPECT_EQ(LossWalkingThrough(*dying), 0.0f);

    EnemyControl* living = SpawnEnemy();
    ASSERT_NE(living, nullptr);
    // The counterpart to the check above: it shows that the helper does detect contact damage,
    // without which a loss of zero would prove nothing.
    EXPECT_GT(LossWalkingThrough(*living), 0.0f);
}

TEST_F(FightFaults, ASkillTapThatStartsNothingSoundsAndFlashes) {
    InputControl* controls = GameManager::Ins->inputControl.Get();
    ASSERT_NE(controls, nullptr);
    ASSERT_FALSE(controls->btnSkills.empty());
    ButtonCooldown& button = *controls->btnSkills[0];
    Tap(InputControl::kSkills[0]);
    ASSERT_TRUE(hero->isSkill) << "the first tap starts the skill";
    EXPECT_FALSE(button.isRefusing());
    while (hero->isSkill) world.Step(1);

    // Tapped as soon as the skill has ended, so the cooldown is the reason for the refusal and not
    // a skill still running.
    Tap(InputControl::kSkills[0]);  // cooling down
    EXPECT_FALSE(hero->isSkill);
    EXPECT_TRUE(button.isRefusing());
    bool denied = false;
    // Any of the sources may be the one that plays the sound, so they are all searched. This
    // happens before further frames are stepped, while the clip is still playing.
    for (AudioPlayer* player : SoundManager::Ins->audioSource)
        denied = denied || (player->isPlaying() && player->clip() && player->clip()->name() == "denied");
    EXPECT_TRUE(denied) << "no refusal sound";
    // Half a second is enough for the flash to end.
    world.Step(30);
    EXPECT_FALSE(button.isRefusing()) << "the flash is short";
}

TEST_F(FightFaults, ARestartClearsEveryShotAndBlastStillOut) {
    const TemplateControl* templates = GameManager::Ins->effectTemplates.Get();
    ASSERT_NE(templates, nullptr);
    const glm::vec3 at = hero->transform().position() + glm::vec3(3, 0, 0);
    const ObjectTemplate* bullet = ObjectTemplate::Find("enemyBulletStraight");
    const ObjectTemplate* curse = ObjectTemplate::Find("curseWave");
    const ObjectTemplate* storm = ObjectTemplate::Find("tempestStorm");
    for (const ObjectTemplate* shot : {bullet, curse, storm, templates->explodeEnemy}) {
        ASSERT_NE(shot, nullptr);
        // Each spawn must succeed, or the zero counts after the restart would hold without
        // anything having been cleared.
        ASSERT_NE(ObjectPool::Get().Spawn(shot, at), nullptr) << shot->name();
    }
    SpawnManager& runner = *GameManager::Ins->spawnManager;
    // Copied before CleanMap, so the restart gets the same hero type whatever the cleaning does to
    // the runner.
    const HeroType type = runner.heroType;
    runner.CleanMap();
    runner.ReStartMap(type);
    // One frame runs before counting, so a shot that is still active in the restarted level is
    // caught.
    world.Step(1);
    for (const ObjectTemplate* shot : {bullet, curse, storm, templates->explodeEnemy})
        EXPECT_EQ(ObjectPool::Get().ActiveCount(shot), 0u) << shot->name() << " outlived the restart";
}

}  // namespace
}  // namespace gb
