// The enemy templates: the shipped tuning covers every ordinary enemy type,
// and the rig index is read in the shapes it may come in.
#include <gtest/gtest.h>

#include "enemies/Enemy11.h"
#include "enemies/Enemy61.h"
#include "enemies/EnemyBoom.h"
#include "enemies/EnemyCloseFight.h"
#include "enemies/EnemyShoot.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/EnemyTemplateTable.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "support/HeadlessWorld.h"

namespace gb {
namespace {

TEST(EnemyTemplates, ShippedTuningRegistersEveryOrdinaryTypeWithItsKind) {
    testing_support::HeadlessWorld world;
    EXPECT_EQ(EnemyTemplates::RegisterFromAssets(), 20);
    GameObject* tableObject = world.scene().CreateObject("table");
    auto* table = tableObject->AddComponent<EnemyTemplateTable>();
    EnemyTemplates::FillTable(*table);
    for (int i = 1; i <= 20; ++i) {
        const EnemyType type = static_cast<EnemyType>(i);
        const ObjectTemplate* source = table->GetEnemy(type);
        ASSERT_NE(source, nullptr) << EnemyTemplates::TypeName(type);
        GameObject* enemy = ObjectPool::Get().Spawn(source, {0.0f, 0.0f, 0.0f});
        ASSERT_NE(enemy, nullptr);
        auto* control = enemy->GetComponent<EnemyControl>();
        ASSERT_NE(control, nullptr) << source->name();
        EXPECT_EQ(enemy->tag, "Enemy");
        EXPECT_GT(control->hpStart, 0.0f);
        EXPECT_EQ(control->triggerAtt.size(), 1u);
        // Drawn behind the hero and the effects, which sit at order 0.
        ASSERT_TRUE(control->ani);
        EXPECT_LT(control->ani->sortingOrder(), 0) << source->name();
        if (auto* shooter = dynamic_cast<EnemyShoot*>(control)) {
            EXPECT_NE(shooter->bullet, nullptr) << source->name();
        }
    }
    // The leaper and the jumper have controllers of their own.
    EXPECT_NE(ObjectPool::Get().Spawn(table->GetEnemy(EnemyType::enemy11), {})->GetComponent<Enemy11>(), nullptr);
    EXPECT_NE(ObjectPool::Get().Spawn(table->GetEnemy(EnemyType::enemy61), {})->GetComponent<Enemy61>(), nullptr);
}

TEST(EnemyTemplates, TheFrostSpriteIsAFlyingShooterWithTwoShots) {
    // Its rig flies and shoots twice per attack; a tuning that made it a
    // dropping bomber left it unkillable below the ground.
    testing_support::HeadlessWorld world;
    ASSERT_GT(EnemyTemplates::RegisterFromAssets(), 0);
    GameObject* tableObject = world.scene().CreateObject("table");
    auto* table = tableObject->AddComponent<EnemyTemplateTable>();
    EnemyTemplates::FillTable(*table);
    GameObject* enemy = ObjectPool::Get().Spawn(table->GetEnemy(EnemyType::enemy33), {0.0f, 0.0f, 0.0f});
    ASSERT_NE(enemy, nullptr);
    auto* shooter = enemy->GetComponent<EnemyShoot>();
    ASSERT_NE(shooter, nullptr);
    EXPECT_TRUE(shooter->isFly);
    EXPECT_FALSE(shooter->isMoveUpToDown);
    EXPECT_EQ(shooter->eventAtt1, "shoot");
    EXPECT_EQ(shooter->eventAtt2, "shoot2");
    EXPECT_NE(shooter->bullet, nullptr);
}

TEST(EnemyTemplates, ATypeIsItsKindsValuesThenItsOwnAndNothingElse) {
    const Json tuning = Json::parse(R"({
      "kinds": {"EnemyShoot": {"offsetXAtt": 5, "aniAtt": "kindAttack"},
                "EnemyBoom": {"timeJump": 3, "aniAtt": "fuse"}},
      "types": {"enemy13": {"kind": "EnemyBoom", "hpStart": 77, "aniDie": "ownDie", "canJump": true}}
    })");
    const EnemyTuning t = EnemyTemplates::Resolve(EnemyType::enemy13, &tuning);
    EXPECT_EQ(t.kind, "EnemyBoom");
    EXPECT_EQ(t.timeJump, 3.0f);  // the bomber's, as its entry says
    EXPECT_EQ(t.aniAtt, "fuse");
    EXPECT_EQ(t.aniDie, "ownDie");
    EXPECT_TRUE(t.canJump);  // booleans are read like every other value
    EXPECT_EQ(t.hpStart, 77.0f);
    EXPECT_EQ(t.offsetXAtt, EnemyTuning{}.offsetXAtt);  // nothing of the shooter's
    EXPECT_EQ(t.skeleton, "enemies/enemy13");           // its rig is named after it
}

TEST(EnemyTemplates, ABossTakesItsNamesFromTheRigIndexInAnyShape) {
    const Json tuning = Json::parse(R"({"types": {"boss1": {"kind": "Boss1", "aniDie": "ownDie"}}})");
    const Json flat = Json::parse(R"({
      "boss1": {"file": "enemies/ogre.json", "aniAtt": "smash", "eventAtt1": "hit", "posCallSkill": "fist"}
    })");
    const Json listed = Json::parse(R"({"types": [
      {"type": "boss2"},
      {"type": "boss1", "rig": "assets/skeletons/enemies/ogre.json", "animations": {"aniAtt": "smash"},
       "events": {"eventAtt1": "hit"}, "bones": {"posCallSkill": "fist"}, "aniDie": "rigDie"}
    ]})");
    for (const Json* index : {&flat, &listed}) {
        const Json names = EnemyTemplates::IndexNames(index, "boss1");
        const EnemyTuning t = EnemyTemplates::Resolve(EnemyType::boss1, &tuning, &names);
        EXPECT_EQ(t.skeleton, "enemies/ogre");  // however the file is written
        EXPECT_EQ(t.aniAtt, "smash");
        EXPECT_EQ(t.eventAtt1, "hit");
        EXPECT_EQ(t.posCallSkill.bone, "fist");
        EXPECT_EQ(t.aniDie, "ownDie");  // the type's own entry beats the rig's names
    }
}

TEST(EnemyTemplates, BadTuningFallsBackInsteadOfFailing) {
    testing_support::HeadlessWorld world;
    const Json tuning = Json::parse(R"({"types": {"enemy12": {"hpStart": "lots"}, "enemy14": {"kind": "Dragon"}}})");
    EXPECT_EQ(EnemyTemplates::Resolve(EnemyType::enemy12, &tuning, nullptr).hpStart, EnemyTuning{}.hpStart);
    const EnemyTuning t = EnemyTemplates::Resolve(EnemyType::enemy14, &tuning, nullptr);
    EXPECT_EQ(t.kind, "Dragon");
    GameObject* built = EnemyTemplates::BuildEnemy(world.scene(), "enemy14", t);
    EXPECT_NE(built->GetComponent<EnemyCloseFight>(), nullptr);  // an unknown kind fights in melee
    EXPECT_EQ(EnemyTemplates::RegisterAll("{not json", ""), 0);
    EXPECT_EQ(EnemyTemplates::RegisterAll(R"({"types": {"enemy99": {}, "enemy12": {}}})", "[]"), 1);
}

}  // namespace
}  // namespace gb
