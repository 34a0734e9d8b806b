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

TEST(EnemyTemplates, IndexNamesAreReadFlatNestedOrListed) {
    const Json tuning = Json::parse(R"({
      "kinds": {"EnemyShoot": {"offsetXAtt": 5, "aniAtt": "kindAttack"},
                "EnemyBoom": {"timeJump": 3}},
      "types": {"enemy13": {"kind": "EnemyBoom", "hpStart": 77, "aniDie": "ownDie"}}
    })");
    const Json flat = Json::parse(R"({
      "enemy13": {"file": "enemies/scorpion.json", "kind": "EnemyShoot", "aniAtt": "sting",
                  "eventAtt1": "shoot", "posGun": "tail_tip"}
    })");
    const Json listed = Json::parse(R"({"types": [
      {"type": "enemy12"},
      {"type": "enemy13", "rig": "assets/skeletons/enemies/scorpion.json", "kind": "EnemyShoot",
       "animations": {"aniAtt": "sting"}, "events": {"eventAtt1": "shoot"}, "bones": {"posGun": "tail_tip"}}
    ]})");
    for (const Json* index : {&flat, &listed}) {
        const EnemyTuning t = EnemyTemplates::Resolve(EnemyType::enemy13, &tuning, index);
        EXPECT_EQ(t.kind, "EnemyShoot");            // the rig's kind wins
        EXPECT_EQ(t.skeleton, "enemies/scorpion");  // however the file is written
        EXPECT_EQ(t.aniAtt, "sting");               // the rig's names beat the kind's
        EXPECT_EQ(t.eventAtt1, "shoot");
        EXPECT_EQ(t.posGun.bone, "tail_tip");
        EXPECT_EQ(t.aniDie, "ownDie");  // the type's own entry beats everything
        EXPECT_EQ(t.offsetXAtt, 5.0f);  // shared by the kind
        EXPECT_EQ(t.timeJump, 2.0f);    // not the bomber's: the kind is the shooter
        EXPECT_EQ(t.hpStart, 77.0f);
    }
    // Without an index the rig is named after the type.
    EXPECT_EQ(EnemyTemplates::Resolve(EnemyType::enemy13, &tuning, nullptr).skeleton, "enemies/enemy13");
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
