// The shipped boss tuning: every boss builds with its own controller, a rig
// that has every animation and event it asks for, a bar of real sprites, a
// special effect that can strike for it and, for the shooters, a bullet.
// Bad entries are skipped or fall back.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "combat/DamageController.h"
#include "enemies/BoneAnchor.h"
#include "enemies/Boss2.h"
#include "enemies/Boss3.h"
#include "enemies/Boss4.h"
#include "enemies/BossTemplates.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/SpriteClipping.h"
#include "heroes/EffectSkillTrigger.h"
#include "enemies/EnemyTemplateTable.h"
#include "platform/animation/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteShape.h"
#include "support/HeadlessWorld.h"

namespace gb {
namespace {

// A missing animation gives false just as a missing event does, so a failed check can mean either.
// Events without data are passed over instead of being dereferenced.
bool HasEvent(const SkeletonData& rig, const std::string& animation, const std::string& event) {
    const Animation* a = rig.FindAnimation(animation);
    if (!a) return false;
    for (const AnimationEvent& e : a->events)
        if (e.data && e.data->name == event) return true;
    return false;
}

const SkeletonData* RigOf(GameObject& object) {
    auto* look = object.GetComponentInChildren<SkeletonAnimation>(true);
    // Null when the object has no SkeletonAnimation, so callers must check the result before
    // looking anything up in it.
    return look ? look->data() : nullptr;
}

TEST(BossTemplates, ShippedBossesBuildWithTheirControllerRigBarEffectAndBullet) {
    testing_support::HeadlessWorld world;
    // The layer check below looks up "Boss" by name, so the names are put back to their initial
    // state before anything is registered.
    Layers::ResetNames();
    EnemyTemplates::RegisterFromAssets();
    ASSERT_EQ(BossTemplates::RegisterFromAssets(), 4);
    auto* table = world.scene().CreateObject("table")->AddComponent<EnemyTemplateTable>();
    // Filled after both registrations, so the boss templates exist by the time the table is asked
    // for them.
    EnemyTemplates::FillTable(*table);

    struct Case {
        EnemyType type;
        // Takes a Boss1 pointer because every boss is fetched as one. boss1 itself is compared by
        // typeid: a dynamic_cast to Boss1 would succeed for the other three as well and prove
        // nothing.
        std::function<bool(Boss1*)> isItsKind;
        bool shoots;
    };
    const Case cases[] = {
        {EnemyType::boss1, [](Boss1* b) { return typeid(*b) == typeid(Boss1); }, false},
        {EnemyType::boss2, [](Boss1* b) { return dynamic_cast<Boss2*>(b) != nullptr; }, false},
        {EnemyType::boss3, [](Boss1* b) { return dynamic_cast<Boss3*>(b) != nullptr; }, true},
        {EnemyType::boss4, [](Boss1* b) { return dynamic_cast<Boss4*>(b) != nullptr; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnemyTemplates::TypeName(c.type));
        const ObjectTemplate* source = table->GetEnemy(c.type);
        ASSERT_NE(source, nullptr);
        GameObject* object = ObjectPool::Get().Spawn(source, {0.0f, 0.0f, 0.0f});
        ASSERT_NE(object, nullptr);
        auto* boss = object->GetComponent<Boss1>();
        ASSERT_NE(boss, nullptr);
        EXPECT_TRUE(c.isItsKind(boss));
        EXPECT_TRUE(boss->isBoss);
        EXPECT_EQ(object->layer, Layers::NameToLayer("Boss"));
        EXPECT_LT(boss->ani->sortingOrder(), EnemyTemplates::kEnemySortingOrder) << "behind its guards";

        // The rig has every animation and event the boss plays and listens for.
        const SkeletonData* rig = boss->ani->data();
        ASSERT_NE(rig, nullptr);
        // Loops over pointers so that the strings are not copied into the list. A misspelt name in
        // the tuning file shows up here rather than as an animation that fails to play in the
        // game.
        for (const std::string* name : {&boss->aniNormal, &boss->aniRun, &boss->aniWalk, &boss->aniAtt,
                                        &boss->aniDie, &boss->aniSkill1})
            EXPECT_NE(rig->FindAnimation(*name), nullptr) << *name;
        // The attack and the first skill share one event name, so both animations must carry it.
        EXPECT_TRUE(HasEvent(*rig, boss->aniAtt, boss->eventAtt1));
        EXPECT_TRUE(HasEvent(*rig, boss->aniSkill1, boss->eventAtt1));
        if (auto* vanisher = dynamic_cast<Boss3*>(boss)) {
            EXPECT_TRUE(HasEvent(*rig, vanisher->aniSkill2, boss->eventAtt1));
            ASSERT_TRUE(vanisher->posSkill2);
        }

        // Thresholds fall from near full health towards zero.
        ASSERT_FALSE(boss->listRatioSkill.empty());
        // Each ratio must lie strictly below the one before, starting from 1. For example 0.75,
        // 0.5, 0.25 passes and 0.5, 0.5 fails. A boss steps through this list by index, one
        // threshold per hit, so an unsorted list would fire skills at the wrong health.
        float previous = 1.0f;
        for (const RatioSkill& r : boss->listRatioSkill) {
            EXPECT_GT(r.ratio, 0.0f);
            EXPECT_LT(r.ratio, previous);
            previous = r.ratio;
        }

        // The bar hangs from a bone of the rig and is drawn with real sprites.
        auto* anchor = boss->posHeal->GetComponent<BoneAnchor>();
        ASSERT_NE(anchor, nullptr);
        // An index of 0 or more means the bone was found. A bar tied to an unknown bone would have
        // nothing to follow.
        EXPECT_GE(rig->FindBoneIndex(anchor->bone), 0) << anchor->bone;
        ASSERT_TRUE(boss->barHeal);
        EXPECT_NE(boss->barHeal->sprite(), nullptr);
        auto* frame = boss->parentHeal->GetComponentInChildren<SpriteShape>(true);
        ASSERT_NE(frame, nullptr);
        EXPECT_NE(frame->sprite(), nullptr);

        // The special effect plays an animation of its own rig; when it
        // strikes, every one of its hit boxes hurts the hero.
        ASSERT_NE(boss->effectSkill, nullptr);
        // The effect is spawned rather than read from its template, so the checks see the
        // components and hit boxes as they are really built.
        GameObject* effect = ObjectPool::Get().Spawn(boss->effectSkill, {0.0f, 0.0f, 0.0f});
        ASSERT_NE(effect, nullptr);
        auto* skill = effect->GetComponent<EffectSkill>();
        ASSERT_NE(skill, nullptr);
        const SkeletonData* effectRig = RigOf(*effect);
        ASSERT_NE(effectRig, nullptr);
        EXPECT_NE(effectRig->FindAnimation(skill->nameAni), nullptr) << skill->nameAni;
        // An empty eventCall means the effect waits for no such event, so there is nothing to look
        // for in its rig.
        if (!skill->eventCall.empty()) {
            EXPECT_TRUE(HasEvent(*effectRig, skill->nameAni, skill->eventCall));
        }
        if (auto* wave = dynamic_cast<EffectSkillTrigger*>(skill)) {
            // Box i belongs to eventStart[i]. Each box needs the tag and the damage controller to
            // hurt the hero, and its event must be in the animation or that box would never be
            // started.
            for (int i = 0; i < EffectSkillTrigger::kBoxCount; ++i) {
                ASSERT_TRUE(wave->atkTrigger[i]);
                EXPECT_EQ(wave->atkTrigger[i]->tag, "AttackEnemy");
                EXPECT_NE(wave->atkTrigger[i]->GetComponent<DamageController>(), nullptr);
                EXPECT_TRUE(HasEvent(*effectRig, wave->nameAni, wave->eventStart[i]));
            }
            EXPECT_TRUE(HasEvent(*effectRig, wave->nameAni, wave->eventEnd));
        } else if (c.type != EnemyType::boss4) {
            // An effect without separate boxes strikes with its own root object, so the tag and
            // the controller must sit there. boss4 is exempt from this check.
            EXPECT_EQ(effect->tag, "AttackEnemy");
            EXPECT_NE(effect->GetComponent<DamageController>(), nullptr);
        }

        const ObjectTemplate* bullet = nullptr;
        if (auto* b3 = dynamic_cast<Boss3*>(boss)) bullet = b3->bullet;
        if (auto* b4 = dynamic_cast<Boss4*>(boss)) bullet = b4->bullet;
        // Compared both ways: a shooter without a bullet fails, and so does a bullet on a boss
        // listed as not shooting. For boss1 and boss2 neither cast above succeeds and the pointer
        // stays null.
        EXPECT_EQ(bullet != nullptr, c.shoots);
        if (bullet) {
            GameObject* shot = ObjectPool::Get().Spawn(bullet, {0.0f, 0.0f, 0.0f});
            ASSERT_NE(shot, nullptr);
            auto* look = shot->GetComponentInChildren<SkeletonAnimation>(true);
            ASSERT_NE(look, nullptr);
            // The skin is checked for null before its name is read. It must also be a named one,
            // since a bullet left on "default" has not been given its own look.
            ASSERT_NE(look->skeleton()->skin(), nullptr);
            EXPECT_NE(look->skeleton()->skin()->name, "default");
        }
    }
    // The sprite library is shared by the whole test program, so what this test loaded is dropped
    // before the next one runs.
    SpriteLibrary::Get().Clear();
}

TEST(BossTemplates, BadEntriesAreSkippedOrFallBack) {
    testing_support::HeadlessWorld world;
    // Text that is not JSON registers nothing and must not throw out of the call.
    EXPECT_EQ(BossTemplates::RegisterAll("{not json", ""), 0);
    // An ordinary enemy and an unknown name are no bosses; a wrongly typed
    // value leaves the boss on its defaults.
    const std::string text = R"({"types": {"enemy12": {}, "boss9": {}, "boss2": {"kind": "Boss2", "hpStart": "lots"}},
                                 "effects": {"fx": {"kind": "Sparkle"}}})";
    // Of the three types only boss2 counts. enemy12 is a known type but no boss, and boss9 is no
    // type at all; neither may stop the entry after it from loading.
    EXPECT_EQ(BossTemplates::RegisterAll(text, ""), 1);
    const Json tuning = Json::parse(text);
    const EnemyTuning fallback = BossTemplates::ResolveEnemy(EnemyType::boss2, &tuning, nullptr);
    EXPECT_FLOAT_EQ(fallback.hpStart, EnemyTuning{}.hpStart);
    // The record names no skeleton, so this path comes from the boss type. Without it a boss on
    // its defaults would have no rig of its own to be drawn with.
    EXPECT_EQ(fallback.skeleton, "enemies/boss2");
    GameObject* boss = ObjectPool::Get().Spawn(ObjectTemplate::Find("boss2"), {0.0f, 0.0f, 0.0f});
    ASSERT_NE(boss, nullptr);
    // The template came from the same broken record, so this shows that the fallback reaches the
    // spawned object and not just the resolved numbers.
    EXPECT_NE(boss->GetComponent<Boss2>(), nullptr);
    // An effect of an unknown kind is still a plain effect.
    GameObject* fx = ObjectPool::Get().Spawn(ObjectTemplate::Find("fx"), {0.0f, 0.0f, 0.0f});
    ASSERT_NE(fx, nullptr);
    EXPECT_NE(fx->GetComponent<EffectSkill>(), nullptr);
}

}  // namespace
}  // namespace gb
