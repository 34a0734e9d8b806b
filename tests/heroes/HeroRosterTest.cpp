#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RosterWorld.h"
#include "combat/DamageController.h"
#include "heroes/ArcherControl.h"
#include "heroes/BlasterControl.h"
#include "heroes/BulletFollow.h"
#include "heroes/BulletPlayer.h"
#include "heroes/TempestControl.h"
#include "heroes/TitanControl.h"
#include "heroes/VanguardControl.h"

namespace gb {
namespace {

using test::RosterWorld;

/// Active instances of `source` (projectiles and effects the hero fired).
std::vector<GameObject*> ActiveShots(RosterWorld& w, const ObjectTemplate* source) {
    std::vector<GameObject*> out;
    for (Behaviour* b : w.scene().behaviours()) {
        if (!b || !dynamic_cast<BulletPlayer*>(b)) continue;
        GameObject& o = b->gameObject();
        if (o.templateOrigin == source && o.activeInHierarchy()) out.push_back(&o);
    }
    return out;
}

const char* const kSkillButtons[] = {"Skill1", "Skill2", "Skill3", "Skill4"};

// Every skill of every hero starts from its button, plays out and hands the
// hero back to idle: a skill whose last animation is not wired to end it
// would leave the hero stuck, invulnerable and unable to act.
TEST(HeroRoster, EverySkillStartsFromItsButtonAndEnds) {
    for (HeroType type : {HeroType::Tempest, HeroType::Titan, HeroType::Archer, HeroType::Blaster, HeroType::Vanguard}) {
        RosterWorld w(type);
        ASSERT_NE(w.hero, nullptr);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(HeroTemplates::HeroKey(type)) + " skill " + std::to_string(k + 1));
            w.Tap(kSkillButtons[k]);
            ASSERT_TRUE(w.hero->isSkill);
            EXPECT_EQ(w.hero->currentAnimation, w.hero->aniSkill[k].nameSkill[0]);
            w.StepUntilSkillEnds();
            EXPECT_FALSE(w.hero->isSkill);
            EXPECT_FALSE(w.hero->isAttacking);
            EXPECT_TRUE(w.hero->isCantMoveAttack);
            w.Step(2);
            EXPECT_EQ(w.Playing(), w.hero->aniNormal);
            EXPECT_FALSE(HeroActions::DarkShown());
            for (size_t i = 3; i < w.hero->triggerAtt.size(); ++i)
                EXPECT_FALSE(w.hero->triggerAtt[i]->activeSelf()) << "hit box " << i << " left on";
        }
    }
}

// Three quick taps play the three steps; the melee heroes' hit boxes follow
// the steps and are all off once the combo is over.
TEST(HeroRoster, ComboChainsThroughAllThreeSteps) {
    for (HeroType type : {HeroType::Tempest, HeroType::Titan, HeroType::Archer, HeroType::Blaster, HeroType::Vanguard}) {
        SCOPED_TRACE(HeroTemplates::HeroKey(type));
        RosterWorld w(type);
        ASSERT_NE(w.hero, nullptr);
        std::vector<std::string> seen;
        bool boxSeen[3] = {false, false, false};
        w.Tap("Attack", 2);
        w.Tap("Attack", 2);
        w.Tap("Attack", 2);
        for (int f = 0; f < 240; ++f) {
            if (seen.empty() || seen.back() != w.hero->currentAnimation) seen.push_back(w.hero->currentAnimation);
            for (size_t i = 0; i < 3 && i < w.hero->triggerAtt.size(); ++i)
                boxSeen[i] = boxSeen[i] || w.hero->triggerAtt[i]->activeSelf();
            w.Step(1);
        }
        const std::vector<std::string> expected = {w.hero->atk1, w.hero->atk2, w.hero->atk3, w.hero->aniNormal};
        EXPECT_EQ(seen, expected);
        // Archer and Blaster shoot; their boxes belong to skills.
        const bool melee = type == HeroType::Tempest || type == HeroType::Titan || type == HeroType::Vanguard;
        for (size_t i = 0; melee && i < 3; ++i) {
            EXPECT_TRUE(boxSeen[i]) << "box " << i;
            EXPECT_FALSE(w.hero->triggerAtt[i]->activeSelf()) << "box " << i;
        }
    }
}

TEST(TempestControl, CycloneFollowsHerAndSilencesEveryOtherEvent) {
    RosterWorld w(HeroType::Tempest);
    auto& tempest = static_cast<TempestControl&>(*w.hero);
    const ObjectTemplate* storm = tempest.listObjectSkill[1];
    w.Tap("Skill2");
    w.StepUntil([&] { return tempest.isSpawnedEffectSkill2; }, 120);
    ASSERT_TRUE(tempest.isSpawnedEffectSkill2);
    GameObject* effect = tempest.effectSkill2.Get();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(tempest.triggerAtt[3]->activeSelf());

    // She may walk in the cyclone; it stays on her spawn point.
    VirtualButtons::Press("MoveRight");
    w.Step(60);
    VirtualButtons::Release("MoveRight");
    w.Step(1);
    const glm::vec3 point = tempest.posCallEffectSkill[1]->position();
    EXPECT_GT(point.x, 0.5f);
    EXPECT_NEAR(effect->transform().position().x, point.x, 1e-3f);

    // The loop fires its start event on every turn: still one cyclone, and a
    // combo step's event arriving now switches no hit box on.
    int maxActive = 0;
    bool comboBoxOn = false;
    for (int f = 0; f < 600 && tempest.isSpawnedEffectSkill2; ++f) {
        maxActive = std::max(maxActive, static_cast<int>(ObjectPool::Get().ActiveCount(storm)));
        for (int i = 0; i < 3; ++i) comboBoxOn = comboBoxOn || tempest.triggerAtt[i]->activeSelf();
        w.Step(1);
    }
    EXPECT_EQ(maxActive, 1);
    EXPECT_FALSE(comboBoxOn);
    EXPECT_FALSE(tempest.isSpawnedEffectSkill2);
    EXPECT_FALSE(tempest.isSkill);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_FALSE(tempest.triggerAtt[3]->activeSelf());
}

// Box 3 is what the cyclone hits with; the storm effect around it is a
// picture with no attacker, so one turn of the storm is one hit, not two.
TEST(TempestControl, TheCycloneHitsThroughItsBoxOnly) {
    RosterWorld w(HeroType::Tempest);
    auto& tempest = static_cast<TempestControl&>(*w.hero);
    test::PracticeTarget* target = w.Target(1.0f, {3.0f, 3.0f});
    w.Tap("Skill2");
    w.StepUntil([&] { return tempest.isSpawnedEffectSkill2; }, 120);
    GameObject* storm = tempest.effectSkill2.Get();
    ASSERT_NE(storm, nullptr);
    auto inStorm = [&](const GameObject* o) {
        for (const Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
            if (&t->gameObject() == storm) return true;
        return false;
    };
    w.StepUntil([&] { return !tempest.isSpawnedEffectSkill2; }, 900);

    // The storm is the look of the skill; every reaction comes with damage.
    int fromBox = 0;
    for (size_t i = 0; i < target->hits.size(); ++i) {
        EXPECT_FALSE(inStorm(target->from[i])) << "the storm effect itself reached the target";
        EXPECT_GT(target->hits[i].damage, 0.0f) << "a reaction without damage";
        fromBox += target->hits[i].damage > 0.0f;
    }
    EXPECT_GT(fromBox, 0) << "box 3 hits";
}

// Each cry schedules its own end: a second cry five seconds into the first
// does not carry the bonus past the first one's ten seconds.
TEST(TitanControl, ASecondWarCryDoesNotRestartTheFirstOnesClock) {
    RosterWorld w(HeroType::Titan);
    auto& titan = static_cast<TitanControl&>(*w.hero);
    w.Tap("Skill4");
    w.StepUntil([&] { return titan.bonusAttack > 0.0f; }, 120);
    const float first = Time::GameTime();
    w.StepUntilSkillEnds();
    w.StepUntil([&] { return Time::GameTime() - first >= 5.0f; }, 600);
    titan.listSkillHero[3].usedTime = -1000.0f;  // cooldown over
    w.Tap("Skill4");
    w.StepUntilSkillEnds();
    EXPECT_TRUE(titan.isBuffed());
    w.StepUntil([&] { return titan.bonusAttack == 0.0f; }, 900);
    EXPECT_NEAR(Time::GameTime() - first, 10.0f, 0.05f);
}

TEST(TempestControl, TheThirdSlashSlowsTimeInAboutOneCaseInSeven) {
    RosterWorld w(HeroType::Tempest);
    int slowed = 0;
    const int combos = 100;
    for (int n = 0; n < combos; ++n) {
        w.Tap("Attack", 2);
        w.Tap("Attack", 2);
        w.Tap("Attack", 2);
        w.StepUntil([&] { return w.Playing() == w.hero->atk3; }, 200);
        bool slow = false;
        for (int f = 0; f < 120 && w.Playing() == w.hero->atk3; ++f) {
            slow = slow || w.timer->isActive;
            w.Step(1);
        }
        slowed += slow ? 1 : 0;
        w.StepUntil([&] { return !w.timer->isActive; }, 600);
        w.Step(40);
    }
    EXPECT_GE(slowed, 5);
    EXPECT_LE(slowed, 28);
}

TEST(TitanControl, WarCryAddsToNormalHitsForTenSecondsButNotToSkills) {
    RosterWorld w(HeroType::Titan);
    auto& titan = static_cast<TitanControl&>(*w.hero);
    titan.critRate = 0.0f;
    test::PracticeTarget* target = w.Target(1.2f);

    w.Tap("Skill4");
    w.StepUntil([&] { return titan.bonusAttack > 0.0f; }, 120);
    const float buffStart = Time::GameTime();
    EXPECT_EQ(titan.bonusAttack, 50.0f);
    ASSERT_TRUE(titan.auraSkill4);
    EXPECT_TRUE(titan.auraSkill4->activeSelf());
    w.StepUntilSkillEnds();
    EXPECT_EQ(titan.bonusAttack, 50.0f) << "the bonus outlives the cry's animation";

    target->hits.clear();
    w.Tap("Attack", 2);
    w.StepUntil([&] { return !target->hits.empty(); }, 120);
    ASSERT_FALSE(target->hits.empty());
    EXPECT_FALSE(target->hits[0].isSkill);
    EXPECT_FLOAT_EQ(target->hits[0].damage, titan.attack + 50.0f);
    w.Step(60);

    target->hits.clear();
    w.Tap("Skill1");
    w.StepUntil([&] { return !target->hits.empty(); }, 120);
    ASSERT_FALSE(target->hits.empty());
    EXPECT_TRUE(target->hits[0].isSkill);
    EXPECT_FLOAT_EQ(target->hits[0].damage, titan.attackMagic);
    w.StepUntilSkillEnds();

    w.StepUntil([&] { return titan.bonusAttack == 0.0f; }, 900);
    EXPECT_NEAR(Time::GameTime() - buffStart, 10.0f, 0.05f);
    EXPECT_FALSE(titan.auraSkill4->activeSelf());
}

// Combo arrows end 6 units from the camera, the exploding skill arrow 10;
// legs are 3 long, so the last leg ends beyond the limit but within a leg of it.
TEST(ArcherControl, ComboArrowsFlySixUnitsAndSkillArrowsTen) {
    struct Case {
        const char* button;
        size_t slot;  // skill object slot, or the combo arrow when past the list
        float limit;
    };
    for (const Case& c : {Case{"Attack", 99, 6.0f}, Case{"Skill1", 0, 10.0f}}) {
        SCOPED_TRACE(c.button);
        RosterWorld w(HeroType::Archer);
        auto& archer = static_cast<ArcherControl&>(*w.hero);
        const ObjectTemplate* arrow = c.slot < archer.listObjectSkill.size() ? archer.listObjectSkill[c.slot] : archer.bulletAtk;
        w.Tap(c.button, 2);
        w.StepUntil([&] { return !ActiveShots(w, arrow).empty(); }, 120);
        const std::vector<GameObject*> shots = ActiveShots(w, arrow);
        ASSERT_EQ(shots.size(), 1u);
        GameObject* shot = shots[0];
        float farthest = 0.0f;
        w.StepUntil([&] {
            farthest = std::max(farthest, shot->transform().position().x);
            return !shot->activeSelf();
        }, 600);
        EXPECT_FALSE(shot->activeSelf());
        EXPECT_GT(farthest, c.limit);
        EXPECT_LE(farthest, c.limit + 3.0f + 1e-3f);
    }
}

TEST(BlasterControl, ThirdShotLeavesTopAndBottomMuzzleInTurn) {
    RosterWorld w(HeroType::Blaster);
    auto& blaster = static_cast<BlasterControl&>(*w.hero);
    const float top = blaster.posCallEffectSkill[9]->position().y;
    const float bottom = blaster.posCallEffectSkill[10]->position().y;
    ASSERT_GT(std::abs(top - bottom), 0.05f);

    std::vector<float> thirdShotY;
    for (int n = 0; n < 3; ++n) {
        w.Tap("Attack", 2);
        w.Tap("Attack", 2);
        w.Tap("Attack", 2);
        w.StepUntil([&] { return w.Playing() == blaster.atk3; }, 200);
        const bool was = blaster.isAtk3;
        w.StepUntil([&] { return blaster.isAtk3 != was; }, 120);
        // The shot just fired is the one still next to the gun (the pool may
        // have handed it an instance an earlier shot was using).
        const float muzzleX = blaster.posCallEffectSkill[9]->position().x;
        GameObject* fresh = nullptr;
        for (GameObject* shot : ActiveShots(w, blaster.bulletAtk))
            if (!fresh || std::abs(shot->transform().position().x - muzzleX) <
                              std::abs(fresh->transform().position().x - muzzleX))
                fresh = shot;
        if (fresh) thirdShotY.push_back(fresh->transform().position().y);
        w.StepUntilPlaying(blaster.aniNormal, 200);
        w.Step(40);
    }
    ASSERT_EQ(thirdShotY.size(), 3u);
    EXPECT_NEAR(thirdShotY[0], top, 1e-3f);
    EXPECT_NEAR(thirdShotY[1], bottom, 1e-3f);
    EXPECT_NEAR(thirdShotY[2], top, 1e-3f);
}

TEST(BlasterControl, MissileLandingAfterTheSkillCarriesTheSkillsDamage) {
    RosterWorld w(HeroType::Blaster);
    auto& blaster = static_cast<BlasterControl&>(*w.hero);
    blaster.critRate = 0.0f;
    blaster.bonusAttack = 7.0f;
    w.Tap("Skill3");
    w.StepUntil([&] { return !ActiveShots(w, blaster.bulletSkill3).empty(); }, 120);
    const std::vector<GameObject*> missiles = ActiveShots(w, blaster.bulletSkill3);
    ASSERT_EQ(missiles.size(), 1u);
    GameObject* missile = missiles[0];
    w.StepUntilSkillEnds();
    ASSERT_TRUE(missile->activeSelf()) << "the missile should still be in the air";
    EXPECT_TRUE(missile->GetComponent<BulletFollow>()->canMove) << "it hunts once it has risen";

    auto* damage = missile->GetComponent<DamageController>();
    EXPECT_TRUE(damage->isSkill);
    EXPECT_EQ(damage->characterController.Get(), &blaster);
    const float skillDamage = blaster.GetSkillDamage(blaster.listSkillHero[2]);
    DamageAttack hit = damage->GetDamage();
    EXPECT_FALSE(hit.isSkill);
    EXPECT_FLOAT_EQ(hit.damage, skillDamage + 7.0f);
    blaster.critRate = 2.0f;  // after the skill the hit is a normal one and can crit
    EXPECT_TRUE(damage->GetDamage().isCrit);
}

/// An enemy hit that always deals `amount`.
class FixedEnemyHit : public DamageControllerBase {
public:
    float amount = 50.0f;
    DamageAttack GetDamage() override {
        DamageAttack hit;
        hit.damage = amount;
        hit.canHurt = true;
        return hit;
    }
};

// The hero template has a solid body and a trigger area on one object: an
// enemy attack that covers both is one hit, and hurts again only when it
// comes back (a pulse, a new swing).
TEST(HeroRoster, AnAttackOverBodyAndTriggerHurtsOnce) {
    RosterWorld w(HeroType::Titan);
    ASSERT_NE(w.hero, nullptr);
    const float full = w.hero->currentHP;

    GameObject* swing = w.scene().CreateObject("swing");
    swing->tag = Config::TAG_ATK_ENEMY;
    swing->layer = Layers::NameToLayer("EnemyAttack");
    swing->transform().localPosition = w.heroObject->transform().position();
    swing->AddComponent<Body>(BodyDef{.kinematic = true, .gravityScale = 0.0f});
    auto* box = swing->AddComponent<BoxCollider>(
        BoxColliderDef{.size = {3.0f, 3.0f}, .offset = {0.0f, 1.0f}, .isTrigger = true});
    swing->AddComponent<FixedEnemyHit>()->typeChar = TypeCharacter::Enemy;
    w.Step(3);
    EXPECT_FLOAT_EQ(w.hero->currentHP, full - 50.0f);

    box->SetEnabled(false);
    w.Step(2);
    box->SetEnabled(true);
    w.Step(2);
    EXPECT_FLOAT_EQ(w.hero->currentHP, full - 100.0f);
}

TEST(VanguardControl, LungesAlongTheWayHeFaces) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        RosterWorld w(HeroType::Vanguard);
        auto& vanguard = static_cast<VanguardControl&>(*w.hero);
        const char* walk = left ? "MoveLeft" : "MoveRight";
        VirtualButtons::Press(walk);
        w.Step(3);
        VirtualButtons::Release(walk);
        w.Step(2);
        ASSERT_EQ(vanguard.isFlipChar, left);
        const float sign = left ? -1.0f : 1.0f;

        w.Tap("Attack", 2);
        w.Tap("Attack", 2);
        w.Tap("Attack", 2);
        ASSERT_TRUE(w.StepUntilPlaying(vanguard.atk2, 120));
        EXPECT_FLOAT_EQ(vanguard.rib->velocity().x, sign * vanguard.velocityAtk2.x);
        ASSERT_TRUE(w.StepUntilPlaying(vanguard.atk3, 120));
        EXPECT_FLOAT_EQ(vanguard.rib->velocity().x, sign * vanguard.velocityAtk3.x);
        EXPECT_EQ(vanguard.isFlipChar, left) << "the second lunge keeps his facing";
    }
}

}  // namespace
}  // namespace gb
