// What each boss does with its attacks: the shockwave slam, the thrown
// blade, the vanishing blizzard, the smash, and the aimed bolts.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "BossWorld.h"
#include "combat/DamageController.h"
#include "data/Utils.h"
#include "enemies/Boss2.h"
#include "enemies/Boss3.h"
#include "enemies/Boss4.h"
#include "heroes/EffectSkillTrigger.h"
#include "platform/physics/Body.h"

namespace gb::enemy_test {
namespace {

// Drives each boss into its special or its ranged attack and checks the objects it spawns, who
// owns their damage, and the boss's state during and after the blow. A test usually gets a boss
// whose first health threshold has just fired, waits for the named animation, then steps a fixed
// time to reach the moment of the strike. The attack field carries the value for the current blow
// and is compared with attackTemp, the plain value. Spawned effects come from the shared object
// pool, so lookups depend on how many instances of a template are active.
class BossSpecialsTest : public BossWorld {
protected:
    /// Every damage controller of `object` and its children.
    static std::vector<DamageController*> Controllers(GameObject& object) {
        // The same vector collects from the object and then from each direct child; deeper
        // descendants are not searched.
        std::vector<DamageController*> out;
        object.GetComponents<DamageController>(out);
        for (Transform* child : object.transform().children()) child->gameObject().GetComponents<DamageController>(out);
        return out;
    }
    /// The one active instance of template `name`, or null.
    GameObject* ActiveInstance(const std::string& name) {
        const ObjectTemplate* source = ObjectTemplate::Find(name);
        // Two active instances give null just as none does, so a caller's null check also catches
        // an effect spawned twice.
        if (!source || ObjectPool::Get().ActiveCount(source) != 1) return nullptr;
        GameObject* found = scene().Find(name);
        return found && found->activeSelf() ? found : nullptr;
    }
    /// Spawns `type`, lets it grow in and fires its first threshold.
    template <class T>
    T* BossWithSpecialDue(EnemyType type, float x) {
        T* boss = SpawnBoss<T>(type, x);
        if (!boss) return nullptr;
        StepSeconds(0.5f);
        // Boss1's thresholds are 0.7 and 0.4, so for it a drop to 60 % passes the first and leaves
        // the second armed.
        HitTo(*boss, 0.6f);
        // The fatal ASSERT macros cannot be used in a function that returns a value, so a
        // threshold that did not fire is recorded as a failure and the boss is still returned.
        EXPECT_TRUE(boss->canUsingSkill);
        return boss;
    }
};

TEST_F(BossSpecialsTest, Boss1SlamsAShockwaveBoundToItAtThreeTimesItsAttackThenStrikesNormallyAgain) {
    Boss1* boss = BossWithSpecialDue<Boss1>(EnemyType::boss1, 2.0f);
    ASSERT_NE(boss, nullptr);
    // Read before the slam, so the tripled value and the later normal blow are both measured
    // against the same number.
    const float normal = boss->attackTemp;
    ASSERT_TRUE(StepUntilPlaying(*boss, "skill"));
    StepSeconds(0.25f);
    GameObject* wave = ActiveInstance("testWave");
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(boss->attack, normal * 3.0f);
    auto* shockwave = wave->GetComponent<EffectSkillTrigger>();
    ASSERT_NE(shockwave, nullptr);
    // Each box has to name this boss as its owner, because a pooled wave must not strike on behalf
    // of some other character.
    for (const Handle<GameObject>& box : shockwave->atkTrigger) {
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->GetComponent<DamageController>()->characterController == boss);
    }
    StepSeconds(0.1f);  // the wave has opened its first boxes
    EXPECT_TRUE(shockwave->atkTrigger[0]->activeSelf());

    // The special is spent once its animation ends; the boss idles again.
    StepSeconds(0.3f);
    EXPECT_FALSE(boss->canUsingSkill);
    EXPECT_FALSE(boss->isAttacking);
    EXPECT_EQ(Playing(*boss), "idle");

    // The next attack is a normal blow with the normal attack value.
    ASSERT_TRUE(StepUntilPlaying(*boss, "attack"));
    StepSeconds(0.25f);
    // Shows that the factor of three from the slam did not carry over into the ordinary blow.
    EXPECT_FLOAT_EQ(boss->attack, normal);
    EXPECT_TRUE(boss->triggerAtt[0]->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(boss->triggerAtt[0]->activeSelf());
}

TEST_F(BossSpecialsTest, Boss2ThrowsABladeThatFliesTheWayItFaces) {
    auto* boss = BossWithSpecialDue<Boss2>(EnemyType::boss2, 2.0f);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(StepUntilPlaying(*boss, "skill"));
    StepSeconds(0.22f);
    GameObject* blade = ActiveInstance("testBlade");
    ASSERT_NE(blade, nullptr);
    EXPECT_FLOAT_EQ(boss->attack, boss->attackTemp * 3.0f);
    for (DamageController* c : Controllers(*blade)) EXPECT_TRUE(c->characterController == boss);
    // The boss faces the hero on its left; so does the blade's flight.
    const float x0 = blade->transform().position().x;
    StepSeconds(0.2f);
    // Half a unit in 0.2 seconds asks for an average of more than 2.5 units per second to the
    // left, so a blade that merely drifts fails.
    EXPECT_LT(blade->transform().position().x, x0 - 0.5f);
}

TEST_F(BossSpecialsTest, Boss3VanishesIntangiblyAndReappearsWhereItsBlizzardStops) {
    auto* boss = BossWithSpecialDue<Boss3>(EnemyType::boss3, 3.0f);
    ASSERT_NE(boss, nullptr);
    Body* body = boss->GetComponent<Body>();
    ASSERT_TRUE(StepUntilPlaying(*boss, "skill"));
    // The wait gives up after 60 steps and its result is not looked at here; the null check on the
    // whirl reports a timeout.
    world.StepUntil([&] { return ActiveInstance("testWhirl") != nullptr; }, 60);
    GameObject* whirl = ActiveInstance("testWhirl");
    ASSERT_NE(whirl, nullptr);
    // The trip is measured from the whirl, since the hidden boss is expected to reappear where the
    // whirl stops.
    const float startX = whirl->transform().position().x;
    EXPECT_FALSE(boss->ani->drawing());
    EXPECT_FALSE(boss->boxCollider2D->enabled());
    EXPECT_FLOAT_EQ(body->gravityScale(), 0.0f);
    EXPECT_FLOAT_EQ(boss->attack, boss->attackTemp * 2.0f);
    for (DamageController* c : Controllers(*whirl)) EXPECT_TRUE(c->characterController == boss);

    // A hero blade across the hidden boss finds nothing to hit.
    GameObject* blade = scene().CreateObject("blade", nullptr, false);
    blade->tag = "AttackPlayer";
    blade->transform().localPosition = boss->transform().position() + glm::vec3(0.0f, 0.9f, 0.0f);
    BoxColliderDef def;
    def.isTrigger = true;
    def.size = {0.6f, 0.6f};
    blade->AddComponent<BoxCollider>(def);
    auto* damage = blade->AddComponent<DamageController>();
    damage->typeChar = TypeCharacter::Enemy;
    damage->characterController = hero;
    hero->attack = 10.0f;
    const float hidden = boss->currentHP;
    const float hiddenY = boss->transform().position().y;
    // Switched on only now, when the collider, the owner and the hero's attack value are all set,
    // so the blade is complete from its first physics step.
    blade->SetActive(true);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(boss->currentHP, hidden);
    EXPECT_NEAR(boss->transform().position().y, hiddenY, 1e-3f);  // weightless
    // Removed before the boss turns solid again, so the blade plays no part in the reappearance
    // checks.
    scene().DestroyImmediate(blade);
    EXPECT_FALSE(boss->ani->drawing());

    // The blizzard travels 4 units the way the boss faces (left, to the hero).
    ASSERT_TRUE(StepUntilPlaying(*boss, "reappear", 1.0f));
    // A whirl first seen at x = 3 has to bring the boss back at x = -1, give or take 0.05.
    EXPECT_NEAR(boss->transform().position().x, startX - 4.0f, 0.05f);
    EXPECT_TRUE(boss->ani->drawing());
    EXPECT_TRUE(boss->boxCollider2D->enabled());
    EXPECT_FLOAT_EQ(body->gravityScale(), 1.0f);
    // The special must still be pending here, or the step count taken next would not measure the
    // reappearance.
    EXPECT_TRUE(boss->canUsingSkill);
    EXPECT_NEAR(world.StepUntil([&] { return !boss->canUsingSkill; }, 60), 30, 2);  // the whole reappearance
    EXPECT_FALSE(boss->isAttacking);
    EXPECT_EQ(Playing(*boss), "idle");
}

TEST_F(BossSpecialsTest, Boss3RecycledWhileHiddenComesBackVisibleAndSolid) {
    auto* boss = BossWithSpecialDue<Boss3>(EnemyType::boss3, 3.0f);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(StepUntilPlaying(*boss, "skill"));
    world.StepUntil([&] { return !boss->ani->drawing(); }, 60);
    // Confirms that the boss really is hidden and intangible when it is recycled, which is the
    // state the next spawn must not inherit.
    ASSERT_FALSE(boss->boxCollider2D->enabled());
    ObjectPool::Get().Recycle(&boss->gameObject());
    auto* again = SpawnBoss<Boss3>(EnemyType::boss3, 3.0f);
    // The pool has to hand back the same object, otherwise the checks below would look at a fresh
    // boss and prove nothing about leftovers.
    ASSERT_EQ(again, boss);
    const float x = again->transform().position().x;
    StepSeconds(0.7f);  // longer than the old blizzard's trip
    EXPECT_TRUE(again->ani->drawing());
    EXPECT_TRUE(again->boxCollider2D->enabled());
    // The margin allows for ordinary movement, while a blizzard still running from the earlier
    // life would carry the boss up to 4 units.
    EXPECT_NEAR(again->transform().position().x, x, 0.5f);
}

TEST_F(BossSpecialsTest, Boss4SmashesWithItsHitBoxAtTwiceItsAttack) {
    auto* boss = BossWithSpecialDue<Boss4>(EnemyType::boss4, 2.0f);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(StepUntilPlaying(*boss, "skill"));
    // Closed at the start of the animation and open 0.25 seconds later, so the box is tied to the
    // blow and not to the whole special.
    EXPECT_FALSE(boss->triggerAtt[0]->activeSelf());
    StepSeconds(0.25f);
    EXPECT_TRUE(boss->triggerAtt[0]->activeSelf());
    EXPECT_FLOAT_EQ(boss->attack, boss->attackTemp * 2.0f);
    StepSeconds(0.4f);
    EXPECT_FALSE(boss->triggerAtt[0]->activeSelf());
    EXPECT_FALSE(boss->canUsingSkill);
    EXPECT_FALSE(boss->isAttacking);
}

TEST_F(BossSpecialsTest, Boss3AndBoss4SendTheirBoltAtTheHerosChest) {
    struct Case {
        EnemyType type;
        // Boss3 has already dropped its attacking flag when the bolt is seen, while boss4 still
        // holds it.
        bool stillAttackingAfterTheShot;
    };
    for (const Case c : {Case{EnemyType::boss3, false}, Case{EnemyType::boss4, true}}) {
        SCOPED_TRACE(EnemyTemplates::TypeName(c.type));
        Boss1* boss = SpawnBoss(c.type, 4.0f);
        ASSERT_NE(boss, nullptr);
        const ObjectTemplate* bolt = ObjectTemplate::Find("testBolt");
        ASSERT_TRUE(StepUntilPlaying(*boss, "attack"));
        world.StepUntil([&] { return ObjectPool::Get().ActiveCount(bolt) > 0; }, 30);
        GameObject* shot = ActiveInstance("testBolt");
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(boss->isAttacking, c.stillAttackingAfterTheShot);
        for (DamageController* d : Controllers(*shot)) EXPECT_TRUE(d->characterController == boss);

        const glm::vec3 muzzle = shot->transform().position();
        const glm::vec3 aim = heroObject->transform().position() + glm::vec3(0.0f, 0.8f, 0.0f);
        const float angle = Utils::angleTwoVector(glm::vec2(aim), glm::vec2(muzzle));
        // Angles above 180 are folded to their negative equal before comparing, so 350 becomes
        // -10.
        EXPECT_NEAR(shot->transform().localEulerAngles().z, angle > 180.0f ? angle - 360.0f : angle, 0.1f);
        Step(6);
        const glm::vec2 moved = glm::vec2(shot->transform().position() - muzzle);
        const glm::vec2 wanted = glm::normalize(glm::vec2(aim - muzzle));
        // Normalising a vector of almost no length gives no usable direction, so the bolt must
        // have moved first.
        ASSERT_GT(glm::length(moved), 0.1f);
        // A dot product of 0.999 between unit vectors allows about 2.6 degrees between the flight
        // and the line to the chest.
        EXPECT_GT(glm::dot(glm::normalize(moved), wanted), 0.999f);

        // The next case fires the same bolt template, and ActiveInstance would return null if this
        // shot were still active beside the new one.
        ObjectPool::Get().Recycle(shot);
        ObjectPool::Get().Recycle(&boss->gameObject());
    }
}

}  // namespace
}  // namespace gb::enemy_test
