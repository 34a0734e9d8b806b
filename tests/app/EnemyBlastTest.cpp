// The bomber's blast template the level scene registers: fire and smoke, a
// hurting area tagged as an enemy attack, and back to the pool once burnt.
#include <gtest/gtest.h>

#include "app/GameScene.h"
#include "combat/DamageController.h"
#include "core/Config.h"
#include "world/TemplateControl.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectPool.h"
#include "platform/particles/ParticleSystem.h"
#include "support/HeadlessWorld.h"

namespace gb {
namespace {

TEST(EnemyBlast, HurtsAsAnEnemyAttackWhileItBurnsThenGoesBackToThePool) {
    testing_support::HeadlessWorld world;
    GameScene s = GameScene::Build(world.scene());
    ASSERT_NE(s.effectTemplates->explodeEnemy, nullptr);
    GameObject* blast = ObjectPool::Get().Spawn(s.effectTemplates->explodeEnemy, {3.0f, 0.5f, 0.0f});
    ASSERT_NE(blast, nullptr);
    EXPECT_NE(blast->GetComponentInChildren<ParticleSystem>(true), nullptr);

    // What the bomber looks up when it explodes, and what the hero's trigger reads.
    auto* damage = blast->GetComponentInChildren<DamageController>(true);
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->typeChar, TypeCharacter::Enemy);
    GameObject& area = damage->gameObject();
    EXPECT_EQ(area.tag, Config::TAG_ATK_ENEMY);
    EXPECT_EQ(area.layer, Layers::NameToLayer("EnemyAttack"));
    auto* box = area.GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(area.activeInHierarchy());

    world.Step(static_cast<int>(2.0f / testing_support::HeadlessWorld::kFrame));
    EXPECT_FALSE(blast->activeSelf());
}

}  // namespace
}  // namespace gb
