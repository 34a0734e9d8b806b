/*
 * Checks the shared character base on a small test rig: damage taken and dealt, facing, health,
 * animation, skin and movement. Each test builds a fixture whose character object has a child
 * carrying the skeleton, and one engine step is run so that start-up is over before the test body
 * begins. Tests then set public fields directly, call one method and compare the resulting state.
 * Skeleton events travel from the child to a recording subclass, which stores them in a single
 * list so their order can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Config.h"
#include "heroes/BaseCharacterController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Random.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/animation/SkeletonTestRig.h"

namespace gb {
namespace {

// Records what the base forwards from the skeleton.
class Recorder : public BaseCharacterController {
public:
    std::vector<std::string> heard;

protected:
    // The skeleton is on a child object, so it is looked up here, and before the base start-up
    // runs so that ani is already set by then.
    void OnStart() override {
        ani = gameObject().GetComponentInChildren<SkeletonAnimation>();
        BaseCharacterController::OnStart();
    }
    void State_Event(TrackEntry&, const AnimationEvent& e) override { heard.push_back(e.name()); }
    // The prefix separates completions from events in the shared list, so a test can see that the
    // completion came last.
    void State_Complete(TrackEntry& entry) override { heard.push_back("complete " + entry.animationName()); }
};

struct CharacterFixture {
    Random random{3};
    Engine engine;
    SkeletonSystem skeletons{&engine};
    GameObject* object = nullptr;
    SkeletonAnimation* skeleton = nullptr;
    Recorder* character = nullptr;

    CharacterFixture() {
        object = engine.scene().CreateObject("character");
        GameObject* art = engine.scene().CreateObject("art", &object->transform());
        skeleton = art->AddComponent<SkeletonAnimation>(test::LoadRig());
        character = object->AddComponent<Recorder>();
        // One frame lets OnStart run; without it ani would still be unset when a test plays an
        // animation.
        engine.StepFrames(1);
    }
};

TEST(BaseCharacterController, TakeDamageClampsAtZeroAndMultipliesCrits) {
    struct Case {
        float hp, damage, crit;
        bool isCrit;
        float expectHp, expectDamage;
        bool dead;
    };
    const Case cases[] = {
        {100, 40, 0, false, 60, 40, false},
        {100, 100, 0, false, 0, 100, true},   // exactly to zero kills
        {100, 250, 0, false, 0, 250, true},   // never negative
        {1000, 30, 30, true, 100, 900, false},  // crit multiplier is the attack itself
    };
    for (const Case& c : cases) {
        CharacterFixture f;
        // Both maximum and current health are set, so each row starts at full health.
        f.character->hp = f.character->currentHP = c.hp;
        DamageAttack hit;
        hit.damage = c.damage;
        hit.crit = c.crit;
        hit.isCrit = c.isCrit;
        f.character->TakeDamage(hit);
        EXPECT_FLOAT_EQ(f.character->currentHP, c.expectHp) << c.hp << " " << c.damage;
        // TakeDamage writes the final amount back into the record: in the crit row 30 times 30
        // gives 900, which leaves 100 of 1000 health.
        EXPECT_FLOAT_EQ(hit.damage, c.expectDamage);
        EXPECT_EQ(f.character->isDead, c.dead);
    }
}

TEST(BaseCharacterController, DamageRecordFollowsSkillFlagAndCritRate) {
    CharacterFixture f;
    BaseCharacterController& c = *f.character;
    c.attack = 30;
    c.attackMagic = 120;
    c.isDamageFall = true;
    c.isShock = true;
    c.timeShock = 1.5f;

    // A normal hit adds the argument to attack: 30 + 5 = 35.
    DamageAttack normal = c.GetDamageAttack(5);
    EXPECT_FLOAT_EQ(normal.damage, 35);
    EXPECT_FALSE(normal.isFall);  // falls only come with skills
    EXPECT_TRUE(normal.isShock);
    EXPECT_FLOAT_EQ(normal.timeShock, 1.5f);

    c.isSkill = true;
    // A skill hit uses attackMagic alone, so the 5 passed in leaves the result at 120.
    DamageAttack skill = c.GetDamageAttack(5);
    EXPECT_FLOAT_EQ(skill.damage, 120);
    EXPECT_TRUE(skill.isFall);
    EXPECT_TRUE(skill.isSkill);

    struct Rate {
        float critRate;
        bool skill;
        int expectCrits;
    };
    // The rates lie at the extremes so that the random roll cannot affect the counts: 0 gives no
    // crit in 200 hits, 1.5 gives one every time, and the skill flag suppresses crits even at 1.5.
    for (Rate r : {Rate{0.0f, false, 0}, Rate{1.5f, false, 200}, Rate{1.5f, true, 0}}) {
        c.critRate = r.critRate;
        c.isSkill = r.skill;
        int crits = 0;
        for (int i = 0; i < 200; ++i) {
            DamageAttack d = c.GetDamageAttack(0);
            if (d.isCrit) {
                ++crits;
                EXPECT_FLOAT_EQ(d.crit, 30);
            }
        }
        EXPECT_EQ(crits, r.expectCrits) << r.critRate << " skill " << r.skill;
    }
}

TEST(BaseCharacterController, FlipWritesRotationOnlyOnChange) {
    CharacterFixture f;
    Transform& t = f.object->transform();
    // A 30 degree tilt matches neither facing, so it serves as a marker: if it survives a flip
    // call, the rotation was not written.
    const glm::quat odd = Transform::Euler({0, 0, 30});
    t.localRotation = odd;
    f.character->FlipCharacter(false);  // already facing right: untouched
    EXPECT_EQ(t.localRotation, odd);

    f.character->FlipCharacter(true);
    EXPECT_TRUE(f.character->isFlipChar);
    EXPECT_EQ(t.localRotation, Config::flipCharacter());

    // Re-enabling forgets the flag but keeps the rotation, so the next flip
    // to the left only sets the flag.
    f.object->SetActive(false);
    f.object->SetActive(true);
    EXPECT_FALSE(f.character->isFlipChar);
    // The marker is put back while the flag is false, so the next turn to the left counts as a
    // change and has to replace it.
    t.localRotation = odd;
    f.character->FlipCharacter(true);
    EXPECT_TRUE(f.character->isFlipChar);
    EXPECT_EQ(t.localRotation, Config::flipCharacter());
    f.character->FlipCharacter(false);
    // The quaternion (1, 0, 0, 0) has w first and is the identity, so turning right clears the
    // rotation completely.
    EXPECT_EQ(t.localRotation, glm::quat(1, 0, 0, 0));
}

TEST(BaseCharacterController, ReEnableRestoresFullHealth) {
    CharacterFixture f;
    f.character->hp = 80;
    f.character->currentHP = 5;
    f.object->SetActive(false);
    // Health is refilled by the disable and enable pair, which is what a pooled character goes
    // through between uses.
    f.object->SetActive(true);
    EXPECT_FLOAT_EQ(f.character->currentHP, 80);
}

TEST(BaseCharacterController, PercentHpRoundsUpToWholePercent) {
    CharacterFixture f;
    f.character->hp = 1000;
    // The ratio is rounded up in steps of 0.01: 1 of 1000 is 0.1 % and becomes 0.01, 999 is 99.9 %
    // and becomes 1.0. A living character therefore never reads as 0, while exactly 0 stays 0.
    const std::pair<float, float> cases[] = {{1, 0.01f}, {999, 1.0f}, {500, 0.5f}, {0, 0.0f}, {1000, 1.0f}};
    for (auto [current, expected] : cases) {
        f.character->currentHP = current;
        EXPECT_FLOAT_EQ(f.character->GetPercentHp(), expected) << current;
    }
}

TEST(BaseCharacterController, SetAnimationRestartRulesAndTracks) {
    CharacterFixture f;
    AnimationState& state = *f.skeleton->state();
    f.character->SetAnimation("loop", true);
    // Ten frames move the track past 0.1 s, so a restart can be told from continued playback.
    f.engine.StepFrames(10);
    const float played = state.GetCurrent(0)->trackTime();
    EXPECT_GT(played, 0.1f);
    f.character->SetAnimation("loop", true);  // current: keeps playing
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->trackTime(), played);
    f.character->SetAnimation("loop");  // always restarts, once
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->trackTime(), 0.0f);
    EXPECT_FALSE(state.GetCurrent(0)->loop());

    f.character->SetAnimation("", true);  // ignored
    EXPECT_EQ(f.character->currentAnimation, "loop");

    // An Actor clears every track; an Enemy keeps its overlays.
    for (TypeCharacter side : {TypeCharacter::Actor, TypeCharacter::Enemy}) {
        f.character->typeCharacter = side;
        // The overlay on track 1 is started anew in each pass, because the Actor pass is expected
        // to remove it.
        state.SetAnimation(1, "blink", true);
        f.character->SetAnimation("swing");
        EXPECT_EQ(state.GetCurrent(1) != nullptr, side == TypeCharacter::Enemy);
    }
}

TEST(BaseCharacterController, ForwardsSkeletonEventsAndCompletes) {
    CharacterFixture f;
    f.character->SetAnimation("swing");
    // Forty frames are enough for the non-looping swing to finish, so its completion is in the
    // list too.
    f.engine.StepFrames(40);
    const std::vector<std::string> expected = {"eventStart", "eventCall", "eventEnd", "complete swing"};
    EXPECT_EQ(f.character->heard, expected);

    // Destroyed characters hear nothing, even if their skeleton lives on.
    f.skeleton->gameObject().transform().SetParent(nullptr);
    f.engine.scene().Destroy(f.object);
    // The step gives the destruction time to take effect before the skeleton plays again.
    f.engine.StepFrames(1);
    f.skeleton->SetAnimation(0, "swing", false);
    f.engine.StepFrames(40);  // would crash on a dangling listener
}

TEST(BaseCharacterController, SetSkinIgnoresRepeatsAndUnknownNames) {
    CharacterFixture f;
    f.character->SetSkin("red");
    EXPECT_EQ(f.character->currentSkin, "red");
    f.character->SetSkin("nope");
    EXPECT_EQ(f.character->currentSkin, "red");
    f.character->MoveHorizontal(-1);
    // The direction keeps its sign in both MoveDir and speed, so a negative speed means movement
    // to the left.
    EXPECT_EQ(f.character->MoveDir, glm::vec2(-1, 0));
    EXPECT_FLOAT_EQ(f.character->speed, -1);
}

}  // namespace
}  // namespace gb
