/*
 * Checks what a hitbox reports when it strikes and how often it strikes. Most tests set fields on
 * an attacker and its hitbox, ask GetDamage for a record and compare it, without stepping the
 * engine. The side and the isSkill flag decide which rules fill the record, and a missing attacker
 * must give a record that cannot hurt. The last test instead runs real physics, with a victim
 * noting the game time of each trigger entry, to measure the rhythm of a pulsing hitbox.
 */
#include <gtest/gtest.h>

#include "combat/DamageController.h"
#include "heroes/BaseCharacterController.h"
#include "combat/SkillAnimController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/system/Random.h"
#include "platform/scene/Time.h"

namespace gb {
namespace {

// Adds nothing to its base: the tests drive it through the base's public fields.
class Fighter : public BaseCharacterController {};

// Members are built in this order and destroyed in reverse, so the random source is there before
// the engine and outlives every object in it.
struct HitFixture {
    Random random{7};
    Engine engine;
    Fighter* attacker = nullptr;
    DamageController* hit = nullptr;

    // The attack and attackMagic values differ, so the damage in a record tells which of them was
    // used. The hitbox is an object of its own and knows its attacker only through
    // characterController.
    HitFixture() {
        GameObject* a = engine.scene().CreateObject("attacker");
        attacker = a->AddComponent<Fighter>();
        attacker->attack = 30.0f;
        attacker->attackMagic = 200.0f;
        GameObject* box = engine.scene().CreateObject("hitbox");
        hit = box->AddComponent<DamageController>();
        hit->characterController = attacker;
    }
};

TEST(DamageController, HeroHitCarriesTheAttackerAndFreshRecords) {
    HitFixture f;
    f.hit->typeChar = TypeCharacter::Actor;
    DamageAttack first = f.hit->GetDamage();
    // The builder is fetched after the first hit and compared again at the end: later hits must
    // reuse it while still handing out records of their own.
    IDamage* builder = f.hit->damage.get();
    ASSERT_NE(builder, nullptr);
    EXPECT_FLOAT_EQ(first.damage, 30.0f);
    EXPECT_TRUE(first.characterController == f.attacker);
    EXPECT_FALSE(first.canHurt);  // the hero's own override sets it, the base does not

    // The victim writes the critical result into its record; the next hit
    // must not inherit it.
    first.damage = 900.0f;
    // With the attack changed as well, the second record must read 12: 900 would mean a shared
    // record and 30 a remembered attack value.
    f.attacker->attack = 12.0f;
    DamageAttack second = f.hit->GetDamage();
    EXPECT_FLOAT_EQ(second.damage, 12.0f);
    EXPECT_EQ(f.hit->damage.get(), builder);
}

TEST(DamageController, HeroHitWithoutAttackerIsHarmless) {
    HitFixture f;
    f.hit->characterController.Reset();
    DamageAttack record = f.hit->GetDamage();
    EXPECT_FALSE(record.canHurt);
    EXPECT_FLOAT_EQ(record.damage, 0.0f);

    // An attacker destroyed while its bullet flies reads the same way.
    f.hit->characterController = f.attacker;
    f.engine.scene().Destroy(&f.attacker->gameObject());
    // The frame lets the destruction go through before the hitbox is asked again. The fixture's
    // raw attacker pointer must not be used from here on.
    f.engine.StepFrames(1);
    EXPECT_FALSE(f.hit->GetDamage().canHurt);
}

TEST(DamageController, EnemyHitAlwaysHurts) {
    HitFixture f;
    f.hit->typeChar = TypeCharacter::Enemy;
    DamageAttack record = f.hit->GetDamage();
    EXPECT_TRUE(record.canHurt);
    EXPECT_FLOAT_EQ(record.damage, 30.0f);

    f.hit->characterController.Reset();  // logged, not a crash
    EXPECT_FALSE(f.hit->GetDamage().canHurt);
}

TEST(DamageController, SkillHitsNeverCrit) {
    HitFixture f;
    // The rate stays the same for both hits. Only isSkill changes between them, and it alone turns
    // the critical hit off and moves the damage from attack, 30, to attackMagic, 200.
    f.attacker->critRate = 2.0f;
    EXPECT_TRUE(f.hit->GetDamage().isCrit);
    f.attacker->isSkill = true;
    DamageAttack record = f.hit->GetDamage();
    EXPECT_FALSE(record.isCrit);
    EXPECT_TRUE(record.isSkill);
    EXPECT_FLOAT_EQ(record.damage, 200.0f);
}

TEST(DamageController, TakesSideAndAttackerFromSkillControllerBeforeFirstFrame) {
    HitFixture f;
    GameObject* effect = f.engine.scene().CreateObject("effect");
    auto* marker = effect->AddComponent<SkillAnimController>();
    marker->typeCharacter = TypeCharacter::Enemy;
    marker->characterController = f.attacker;
    auto* hit = effect->AddComponent<DamageController>();
    hit->skillController = marker;
    // The test sets neither value on the hitbox itself, so after this one frame both can only have
    // come from the marker.
    f.engine.StepFrames(1);
    EXPECT_EQ(hit->typeChar, TypeCharacter::Enemy);
    EXPECT_TRUE(hit->characterController == f.attacker);
}

// Counts the times something entered its trigger.
class Victim : public Behaviour {
public:
    std::vector<float> hitTimes;

protected:
    void OnTriggerEntered(Collider& other) override {
        // Entries by colliders without a DamageController on their object are not hits and are
        // left out.
        if (other.GetComponent<DamageController>()) hitTimes.push_back(Time::GameTime());
    }
};

TEST(DamageController, PulsingHitboxHitsAgainEveryEightTenths) {
    PhysicsWorld world;  // outlives the scene's colliders
    Engine engine;
    engine.AddSystem(&world, 0);
    Time::SetFixedDeltaTime(1.0f / 60.0f);

    GameObject* victimObj = engine.scene().CreateObject("victim");
    BoxColliderDef body;
    body.size = {1.0f, 1.0f};
    victimObj->AddComponent<BoxCollider>(body);
    auto* victim = victimObj->AddComponent<Victim>();

    // Created inactive, so that isDamagePerTime is already set when the component first becomes
    // active.
    GameObject* zone = engine.scene().CreateObject("zone", nullptr, false);
    BoxColliderDef area;
    area.size = {3.0f, 3.0f};
    area.isTrigger = true;
    zone->AddComponent<BoxCollider>(area);
    auto* hit = zone->AddComponent<DamageController>();
    hit->isDamagePerTime = true;
    zone->SetActive(true);

    engine.StepFrames(150);  // 2.5 s
    ASSERT_EQ(victim->hitTimes.size(), 4u);  // on at 0, 0.8, 1.6, 2.4
    // The tolerance of 0.05 s is three frames of 1/60 s, as a pulse can only fall on a frame.
    for (size_t i = 1; i < victim->hitTimes.size(); ++i)
        EXPECT_NEAR(victim->hitTimes[i] - victim->hitTimes[i - 1], 0.8f, 0.05f);

    // Switched off, the pulse stops: no further hits.
    hit->SetEnabled(false);
    const size_t before = victim->hitTimes.size();
    // Two seconds, long enough for pulses at 3.2 and 4.0 s if the timer were still running.
    engine.StepFrames(120);
    EXPECT_EQ(victim->hitTimes.size(), before);
}

}  // namespace
}  // namespace gb
