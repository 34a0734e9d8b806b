/*
 * Runs skill effects and the small components around them in a headless world, stepping it frame
 * by frame and checking where things are and whether they are still active. An effect is described
 * as a template, taken from the pool, then started by Spawn or by one of the movers; going
 * inactive is the sign that it was recycled. The flight tests come first, then life span and
 * animation events, then ice, sparks, pickups and damage. Frame counts rest on a step of 1/60 s
 * and on the event times in the rig, so changing either shifts the moments at which the checks
 * look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

#include "combat/DamageController.h"
#include "core/Config.h"
#include "heroes/BaseCharacterController.h"
#include "heroes/CollisionSkill.h"
#include "heroes/CollisionWithItem.h"
#include "heroes/EffectIce.h"
#include "heroes/EffectSkill.h"
#include "heroes/EffectSkillTrigger.h"
#include "world/ICollectable.h"
#include "support/SkillWorld.h"

namespace gb {
namespace {

using test::SkillWorld;

// Reads the y part of the rotation, which is near 0 for an unturned object. The absolute value is
// taken because a half turn may be stored with either sign.
bool FacesLeft(const GameObject& o) { return std::abs(o.transform().rotation().y) > 0.5f; }

// Adds effect templates and a bare hero to the skill world. In Effect, std::type_identity_t keeps
// setup out of template deduction, so a plain lambda converts to std::function and T is
// EffectSkill unless the call names another.
struct EffectWorld : SkillWorld {
    /// A skill effect template: skeleton, a trigger hit area and an EffectSkill set up by `setup`.
    template <class T = EffectSkill>
    const ObjectTemplate* Effect(const std::string& name, std::type_identity_t<std::function<void(T&)>> setup,
                                 bool boxStartsOn = true) {
        // Setup is captured by copy because the builder belongs to the template and can run after
        // Effect has returned.
        return Template(name, [this, setup, boxStartsOn](GameObject& root) {
            root.AddComponent<SkeletonAnimation>(rig);
            root.AddComponent<BoxCollider>(BoxColliderDef{.size = {1, 1}, .isTrigger = true})
                ->SetEnabled(boxStartsOn);
            T* effect = root.AddComponent<T>();
            // Set before setup runs, so a test can choose another animation, as the "slash" effect
            // does with "burst".
            effect->nameAni = "strike";
            setup(*effect);
        });
    }

    // Nothing but a transform: unturned stands for facing right, the flip for facing left.
    GameObject* Hero(bool facingLeft) {
        GameObject* hero = scene().CreateObject("hero");
        if (facingLeft) hero->transform().localRotation = Config::flipCharacter();
        return hero;
    }
};

TEST(EffectSkillMovement, FlyingOnEndsAtTheFirstLegOutsideTheCameraWindow) {
    struct Case {
        float startX;
        bool heroLeft;
        int legsFlown;  // legs completed when it is recycled
        float lastX;
    };
    // Legs of 3 units; a leg ending within 10 of the camera (at 0) is followed by another.
    const Case cases[] = {
        {4.5f, false, 2, 10.5f},   // 7.5 goes on, 10.5 is past the window
        {4.0f, false, 3, 13.0f},   // 10 is still inside
        {-4.5f, true, 2, -10.5f},  // the same to the left
    };
    // A new world for each case keeps pooled effects and elapsed time from carrying over. In the
    // second case the legs end at 7, 10 and 13; 10 is not past the window, so a third leg is
    // flown.
    for (const Case& c : cases) {
        EffectWorld w;
        const ObjectTemplate* tpl = w.Effect("fly", [](EffectSkill& e) { e.canMove = true; });
        GameObject* hero = w.Hero(c.heroLeft);
        GameObject* fx = w.pool().Spawn(tpl, {c.startX, 0, 0});
        auto* effect = fx->GetComponent<EffectSkill>();
        effect->Spawn();
        effect->Movement(hero->transform(), nullptr);
        // Checked before a step is taken: Movement turns the effect at once.
        EXPECT_EQ(FacesLeft(*fx), c.heroLeft);

        const int frames = w.StepUntil([&] { return !fx->activeSelf(); });
        // The frames stepped, turned into seconds, must match whole legs of timeMove; 0.05 s
        // leaves room for three frames.
        EXPECT_NEAR(frames * SkillWorld::kFrame, c.legsFlown * effect->timeMove, 0.05f) << c.startX;
        // The position can still be read because the pool switches the object off and leaves its
        // transform as it was.
        EXPECT_NEAR(fx->transform().position().x, c.lastX, 1e-3f) << c.startX;
    }
}

TEST(EffectSkillMovement, OutAndBackFromAHeroFacingLeft) {
    EffectWorld w;
    const ObjectTemplate* tpl = w.Effect("boomerang", [](EffectSkill& e) {
        e.canMove = true;
        e.canMoveBack = true;
    });
    GameObject* hero = w.Hero(true);
    GameObject* fx = w.pool().Spawn(tpl, {0, 1, 0});
    int calls = 0;
    // The callback belongs to the whole trip, so the count must still be 0 at the turning point
    // and 1 after the return.
    fx->GetComponent<EffectSkill>()->Movement(hero->transform(), [&] { ++calls; });
    EXPECT_TRUE(FacesLeft(*fx));

    w.Step(15);  // half way out: 2.5 units left after 0.25 s
    EXPECT_NEAR(fx->transform().position().x, -2.5f, 0.1f);
    w.Step(15);  // 0.5 s: out 5 units left, turned round to come back
    EXPECT_NEAR(fx->transform().position().x, -5.0f, 0.1f);
    EXPECT_FALSE(FacesLeft(*fx));
    EXPECT_EQ(calls, 0);

    // Counts from the turning point: the way back takes about 0.4 s, shorter than the 0.5 s out,
    // and ends at the starting x of 0.
    const int back = w.StepUntil([&] { return !fx->activeSelf(); });
    EXPECT_NEAR(back * SkillWorld::kFrame, 0.4f, 0.05f);
    EXPECT_NEAR(fx->transform().position().x, 0.0f, 1e-3f);
    EXPECT_EQ(calls, 1);
}

TEST(EffectSkillMovement, EnemySideFliesTheOtherWayAndOneLegMoveEnds) {
    EffectWorld w;
    const ObjectTemplate* tpl = w.Effect("wave", [](EffectSkill& e) { e.canMove = true; });
    for (bool turned : {false, true}) {
        // The same bare object serves as the enemy. The directions are the reverse of a hero's:
        // unturned sends the effect to -3, turned to +3.
        GameObject* enemy = w.Hero(turned);  // an unturned enemy faces left
        GameObject* fx = w.pool().Spawn(tpl, {0, 0, 0});
        fx->GetComponent<EffectSkill>()->MovementEnemy(enemy->transform());
        // The effect ends up turned like the enemy, so here FacesLeft tells whether it is turned
        // and not which way it flies.
        EXPECT_EQ(FacesLeft(*fx), turned);
        w.Step(31);
        EXPECT_NEAR(fx->transform().position().x, turned ? 3.0f : -3.0f, 0.1f);
        // Returned by hand, so that the next pass does not share the world with an effect still in
        // flight.
        w.pool().Recycle(fx);
    }

    GameObject* fx = w.pool().Spawn(tpl, {1, 0, 0});
    int calls = 0;
    // The argument is a signed distance, not a target: from x = 1 a move of -4 ends at -3. The
    // effect is recycled there and the callback runs once.
    fx->GetComponent<EffectSkill>()->Move(-4.0f, [&] { ++calls; });
    w.StepUntil([&] { return !fx->activeSelf(); });
    EXPECT_NEAR(fx->transform().position().x, -3.0f, 1e-3f);
    EXPECT_EQ(calls, 1);
}

TEST(EffectSkillMovement, WithoutCanMoveTheMoversDoNothing) {
    EffectWorld w;
    const ObjectTemplate* tpl = w.Effect("still", [](EffectSkill&) {});
    GameObject* hero = w.Hero(true);
    GameObject* fx = w.pool().Spawn(tpl, {2, 0, 0});
    auto* effect = fx->GetComponent<EffectSkill>();
    // The callback fails the test if it is run at all, at once or during the frames that follow.
    effect->Movement(hero->transform(), [] { FAIL() << "no callback without movement"; });
    effect->MovementEnemy(hero->transform());
    w.Step(90);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_FLOAT_EQ(fx->transform().position().x, 2.0f);
    // The hero faces left, so an unturned effect shows that Movement skipped the turn as well as
    // the flight.
    EXPECT_FALSE(FacesLeft(*fx));
}

TEST(EffectSkillLifecycle, LoopingAutoKillEffectIsRecycledAtTheEndOfItsFirstLoop) {
    EffectWorld w;
    const ObjectTemplate* tpl = w.Effect("aura", [](EffectSkill& e) {
        e.autoKill = true;
        e.isLoop = true;
    });
    GameObject* fx = w.pool().Spawn(tpl, {0, 0, 0});
    fx->GetComponent<EffectSkill>()->Spawn();
    // Together with the 6 frames below this makes 33, or 0.55 s, just past the end of the loop.
    // Autokill has to win over looping there.
    w.Step(27);  // 0.45 s of a 0.5 s loop
    EXPECT_TRUE(fx->activeSelf());
    w.Step(6);
    EXPECT_FALSE(fx->activeSelf());
    // The pool hands the same instance out again, and it dies the same way.
    GameObject* again = w.pool().Spawn(tpl, {0, 0, 0});
    // Makes sure the second run is a reuse; a new instance would say nothing about state left from
    // the first.
    ASSERT_EQ(again, fx);
    again->GetComponent<EffectSkill>()->Spawn();
    w.Step(33);
    EXPECT_FALSE(again->activeSelf());
}

TEST(EffectSkillLifecycle, EventsOpenTheHitAreaAndExplodeAndTheNextUseStartsClean) {
    EffectWorld w;
    const ObjectTemplate* boom = w.Marker("boom");
    const ObjectTemplate* tpl = w.Effect(
        "bomb",
        [boom](EffectSkill& e) {
            // The times add up as follows: the hit area opens at 0.1 s, the explode event comes at
            // 0.3 s and its delay of 0.1 s ends at 0.4 s. The checks look after 8, 20 and 28
            // frames, at about 0.13, 0.33 and 0.47 s.
            e.disableBoxInStart = true;
            e.eventCall = "hitOn";
            e.eventBoomb = "boom";
            e.timeDelayCallback = 0.1f;
            e.effectBoomb = boom;
        },
        false);
    GameObject* fx = w.pool().Spawn(tpl, {2, -1, 0});
    auto* effect = fx->GetComponent<EffectSkill>();
    auto* box = fx->GetComponent<BoxCollider>();
    auto* skeleton = fx->GetComponent<SkeletonAnimation>();
    effect->Spawn();
    EXPECT_FALSE(box->enabled());
    w.Step(8);  // past 0.1 s
    EXPECT_TRUE(box->enabled());
    w.Step(12);  // past the explode event at 0.3 s, not yet past its delay
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(w.pool().ActiveCount(boom), 0u);
    w.Step(8);
    EXPECT_FALSE(fx->activeSelf());
    ASSERT_EQ(w.pool().ActiveCount(boom), 1u);
    EXPECT_FALSE(box->enabled());
    // The explosion leaves the skeleton undrawn and the box off, so the next use has to undo the
    // first and keep the second.
    EXPECT_FALSE(skeleton->drawing());

    GameObject* again = w.pool().Spawn(tpl, {0, 0, 0});
    ASSERT_EQ(again, fx);
    // Drawing is back on before EffectSkill::Spawn is called, so taking the effect from the pool
    // is enough to restore it.
    EXPECT_TRUE(skeleton->drawing());
    EXPECT_FALSE(box->enabled());
}

TEST(EffectSkillTrigger, NamedEventsOpenEachBoxAndTheEndEventClosesAll) {
    EffectWorld w;
    std::vector<GameObject*> boxes;
    const ObjectTemplate* tpl = w.Effect<EffectSkillTrigger>("slash", [&](EffectSkillTrigger& e) {
        e.nameAni = "burst";
        e.eventCall = "box0";  // the base handling must not run: no collider switching here
        for (int i = 0; i < EffectSkillTrigger::kBoxCount; ++i) {
            // Boxes are children of the effect and start inactive. They are collected in index
            // order while the template is built, which lets the lambda below compare them by
            // position.
            GameObject* box = w.scene().CreateObject("box" + std::to_string(i), &e.transform());
            box->SetActive(false);
            e.atkTrigger[i] = box;
            e.eventStart[i] = "box" + std::to_string(i);
            boxes.push_back(box);
        }
        e.eventEnd = "boxEnd";
    }, false);
    GameObject* fx = w.pool().Spawn(tpl, {0, 0, 0});
    fx->GetComponent<EffectSkill>()->Spawn();
    auto active = [&] {
        std::vector<bool> on;
        for (GameObject* b : boxes) on.push_back(b->activeSelf());
        return on;
    };
    // Looks at about 0.13 s, then at 0.33 s and 0.43 s after the later steps. A box once opened
    // stays open while the others follow, until the end event shuts all three.
    w.Step(8);
    EXPECT_EQ(active(), (std::vector<bool>{true, false, false}));
    w.Step(12);
    EXPECT_EQ(active(), (std::vector<bool>{true, true, true}));
    // The first box event has the same name as eventCall, so the base handling would have switched
    // this collider on.
    EXPECT_FALSE(fx->GetComponent<BoxCollider>()->enabled());
    w.Step(6);
    EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
}

TEST(EffectIce, SixEnemiesGetFourIceEffectsFacingLikeTheHeroUntilReenabled) {
    EffectWorld w;
    const ObjectTemplate* ice = w.Effect("ice", [](EffectSkill&) {});
    GameObject* hero = w.Hero(true);
    // Created inactive so that the collider and the EffectIce fields are all set before it first
    // runs.
    GameObject* sweep = w.scene().CreateObject("sweep", nullptr, false);
    sweep->AddComponent<BoxCollider>(BoxColliderDef{.size = {20, 2}, .isTrigger = true});
    auto* freeze = sweep->AddComponent<EffectIce>();
    freeze->effect = ice;
    freeze->posY = -1.5f;
    freeze->hero = hero;
    // Enemies at x = -3 to 1 and the boss at 3 make six targets inside the 20 wide sweep. The
    // ground box lies inside it too and must not be counted.
    for (int i = 0; i < 5; ++i) w.Box("enemy", {i - 3.0f, 0}, {0.5f, 0.5f}, "Enemy");
    w.Box("boss", {3, 0}, {0.5f, 0.5f}, "Boss");
    w.Box("ground", {0, 0.5f}, {0.5f, 0.5f}, "Ground");

    sweep->SetActive(true);
    w.Step(2);
    EXPECT_EQ(freeze->countIce, 4);
    ASSERT_EQ(w.pool().ActiveCount(ice), 4u);
    GameObject* first = w.scene().Find("ice");
    // The height comes from posY; the enemies themselves stand at y = 0.
    EXPECT_FLOAT_EQ(first->transform().position().y, -1.5f);
    EXPECT_TRUE(FacesLeft(*first));

    sweep->SetActive(false);
    sweep->SetActive(true);
    // Switching the sweep off and on resets the count at once, before a step is taken.
    EXPECT_EQ(freeze->countIce, 0);
    w.Step(2);
    // Four more are added to the first four, which are still active since nothing has recycled
    // them.
    EXPECT_EQ(w.pool().ActiveCount(ice), 8u);
}

TEST(CollisionSkill, OrdinaryEnemiesGetAGrowingSparkThatGoesAwayBossesNone) {
    for (const char* layer : {"Enemy", "Boss"}) {
        EffectWorld w;
        const ObjectTemplate* spark = w.Marker("spark");
        // Inactive while it is being built, so that effect is set before the first contact can be
        // reported.
        GameObject* hit = w.scene().CreateObject("hit", nullptr, false);
        hit->transform().localPosition = {1, 2, 0};
        hit->AddComponent<BoxCollider>(BoxColliderDef{.size = {1, 1}, .isTrigger = true});
        hit->AddComponent<CollisionSkill>()->effect = spark;
        w.Box("target", {1, 2}, {0.5f, 0.5f}, layer);
        hit->SetActive(true);
        w.Step(1);
        if (std::string(layer) == "Boss") {
            EXPECT_EQ(w.pool().ActiveCount(spark), 0u);
            continue;
        }
        ASSERT_EQ(w.pool().ActiveCount(spark), 1u);
        GameObject* s = w.scene().Find("spark");
        EXPECT_EQ(s->transform().position(), glm::vec3(1, 2, 0));
        // One frame in, the spark is still small; it reaches kEndScale within the 19 frames that
        // follow and is then switched off with that scale kept.
        EXPECT_LT(s->transform().localScale.x, 0.2f);
        w.Step(19);
        EXPECT_FALSE(s->activeSelf());
        EXPECT_NEAR(s->transform().localScale.x, CollisionSkill::kEndScale, 1e-4f);
    }
}

// Switching itself off in GetCoin takes the coin out of the sensor's reach; otherwise the same
// coin could be collected again on the next frame.
class CountingCoin : public Behaviour, public ICollectable {
public:
    // Shared by all coins, so a test has to set it to 0 before it counts.
    static inline int taken = 0;
    void GetCoin() override {
        ++taken;
        gameObject().SetActive(false);
    }
};

TEST(CollisionWithItem, CollectsOnePickupPerFrameOnTheItemLayersOnly) {
    EffectWorld w;
    CountingCoin::taken = 0;
    GameObject* hero = w.scene().CreateObject("hero");
    auto* sensor = hero->AddComponent<CollisionWithItem>();
    sensor->sizeBox = {2, 2};
    sensor->layerItem = Layers::GetMask({"Item"});
    // Coins at x = 0 and 0.5 lie inside the 2 by 2 sensor, which reaches 1 unit to each side. The
    // one at 5 is out of reach, and the one on the Enemy layer is in reach but not in the mask.
    for (int i = 0; i < 2; ++i) w.Box("coin", {0.5f * i, 0}, {0.3f, 0.3f}, "Item")->AddComponent<CountingCoin>();
    w.Box("far coin", {5, 0}, {0.3f, 0.3f}, "Item")->AddComponent<CountingCoin>();
    w.Box("enemy", {0, 0}, {0.3f, 0.3f}, "Enemy")->AddComponent<CountingCoin>();
    w.Step(1);
    EXPECT_EQ(CountingCoin::taken, 1);
    // Three more frames could take three more pickups; the total stops at 2 because just one valid
    // coin was left.
    w.Step(3);
    EXPECT_EQ(CountingCoin::taken, 2);
}

TEST(EffectSkillDamage, AnEffectOutlivingTheSkillDealsTheNormalHit) {
    EffectWorld w;
    GameObject* heroObject = w.scene().CreateObject("hero");
    auto* hero = heroObject->AddComponent<BaseCharacterController>();
    hero->attack = 12.0f;
    hero->attackMagic = 70.0f;
    hero->critRate = 2.0f;  // every normal hit crits
    hero->isSkill = true;
    const ObjectTemplate* tpl = w.Effect("strike", [](EffectSkill& e) {
        // Added by setup, so the controller is part of the template; which hero it answers to is
        // set on the spawned instance.
        e.gameObject().AddComponent<DamageController>()->typeChar = TypeCharacter::Actor;
    });
    GameObject* fx = w.pool().Spawn(tpl, {0, 0, 0});
    auto* damage = fx->GetComponent<DamageController>();
    damage->characterController = hero;

    // The hit is worked out when asked for, from the hero's state at that moment. With isSkill set
    // it carries attackMagic, 70, and does not crit even at this crit rate.
    const DamageAttack during = damage->GetDamage();
    EXPECT_FLOAT_EQ(during.damage, 70.0f);
    EXPECT_TRUE(during.isSkill);
    EXPECT_FALSE(during.isCrit);

    hero->isSkill = false;  // the skill animation ended; the effect is still out
    // The same effect now gives attack, 12. The crit shows in the flag alone, and the damage in
    // the record is not raised by it.
    const DamageAttack after = damage->GetDamage();
    EXPECT_FLOAT_EQ(after.damage, 12.0f);
    EXPECT_FALSE(after.isSkill);
    EXPECT_TRUE(after.isCrit);
}

}  // namespace
}  // namespace gb
