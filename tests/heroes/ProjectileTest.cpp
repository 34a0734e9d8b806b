/*
 * Flies the hero's projectiles through a small physics scene and checks their path, what a touch
 * spawns, and when they go back to the pool. ProjectileWorld sets up the managers, a hero and the
 * shared explosion, and builds templates from which each test spawns its shots. A shot is spawned,
 * given its owner and settings, launched, and then stepped frame by frame until it meets something
 * or leaves its window. Results are read from the shot itself and from the pool's count of active
 * objects per template. Launching comes after spawning because a spawned projectile stays put
 * until told to move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/DamageController.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "heroes/BaseCharacterController.h"
#include "heroes/BulletArcher.h"
#include "heroes/BulletFollow.h"
#include "heroes/BulletPlayer.h"
#include "world/TemplateControl.h"
#include "platform/physics/Body.h"
#include "support/SkillWorld.h"

namespace gb {
namespace {

using test::SkillWorld;

// Adds to SkillWorld what a projectile looks up when it hits: a GameManager whose effect templates
// hold the shared explosion. Tests compare that template's active count with the count of a shot's
// own explosion. The hero stands at y = -1, below the shots that fly along y = 0.
struct ProjectileWorld : SkillWorld {
    GameManager* game = nullptr;
    const ObjectTemplate* sharedExplosion = Marker("explodePlayer");
    BaseCharacterController* hero = nullptr;

    ProjectileWorld() {
        GameObject* managers = scene().CreateObject("managers");
        game = managers->AddComponent<GameManager>();
        auto* templates = managers->AddComponent<TemplateControl>();
        templates->explodePlayer = sharedExplosion;
        game->effectTemplates = templates;
        GameObject* heroObject = scene().CreateObject("hero");
        heroObject->tag = Config::TAG_PLAYER;
        heroObject->transform().localPosition = {0, -1, 0};
        hero = heroObject->AddComponent<BaseCharacterController>();
    }

    /// A projectile template: kinematic body, small trigger, damage controller, `T` set up by `setup`.
    template <class T>
    const ObjectTemplate* Projectile(const std::string& name, std::function<void(T&)> setup) {
        // The setup function is copied into the builder, so it stays usable after this method
        // returns. Locals it captures by reference must still outlive the builder's use.
        return Template(name, [setup](GameObject& root) {
            root.tag = Config::TAG_PLAYER_ATT;
            root.AddComponent<Body>(BodyDef{.kinematic = true, .gravityScale = 0.0f});
            root.AddComponent<BoxCollider>(BoxColliderDef{.size = {0.3f, 0.3f}, .isTrigger = true});
            root.AddComponent<DamageController>();
            // The projectile component goes on last, so the body, the trigger and the damage
            // controller are already there when it is added and set up.
            setup(*root.AddComponent<T>());
        });
    }

    /// A template with a damage controller, as explosions and damage areas have.
    const ObjectTemplate* Hurting(const std::string& name) {
        return Template(name, [](GameObject& root) { root.AddComponent<DamageController>(); });
    }
};

TEST(BulletPlayerFlight, MoveXEndsAfterTheLegThatLeavesTheWindow) {
    struct Case {
        float startX, sign, lastX;
        int legs;
    };
    // Limit 6 from the camera at 0, legs of 3: 2 -> 5 goes on, 5 -> 8 ends.
    const Case cases[] = {{2.0f, 1.0f, 8.0f, 2}, {-2.0f, -1.0f, -8.0f, 2}, {-2.0f, 0.0f, 7.0f, 3}};
    // The sign 0 case flies to the right: from -2 it goes to 1, 4 and 7, and the first end point
    // beyond 6 is the third. The left case mirrors the first: -2, -5, -8. A leg is completed even
    // when it crosses the limit, so the last position lies outside the window.
    for (const Case& c : cases) {
        ProjectileWorld w;
        const ObjectTemplate* tpl = w.Projectile<BulletPlayer>("arrow", [](BulletPlayer& b) { b.timeMove = 0.25f; });
        GameObject* arrow = w.pool().Spawn(tpl, {c.startX, 2, 0});
        arrow->GetComponent<BulletPlayer>()->MoveX(c.sign, 6.0f);
        const int frames = w.StepUntil([&] { return !arrow->activeSelf(); });
        // Two legs of 0.25 s give 0.5 s and three give 0.75 s. The tolerance of 0.05 s is three
        // frames, well under a leg, so a missing or extra leg still fails.
        EXPECT_NEAR(frames * SkillWorld::kFrame, c.legs * 0.25f, 0.05f) << c.startX << " " << c.sign;
        EXPECT_NEAR(arrow->transform().position().x, c.lastX, 1e-3f) << c.startX << " " << c.sign;
    }
}

TEST(BulletPlayerFlight, MoveYRisesOneLegAndStaysOut) {
    ProjectileWorld w;
    const ObjectTemplate* tpl = w.Projectile<BulletPlayer>("missile", [](BulletPlayer& b) {
        b.distance = 2.0f;
        b.timeMove = 0.5f;
    });
    // Starting at y = -1 and rising 2 units, the missile must come to rest at y = 1.
    GameObject* missile = w.pool().Spawn(tpl, {0, -1, 0});
    int calls = 0;
    missile->GetComponent<BulletPlayer>()->MoveY(1.0f, [&] { ++calls; });
    // A full second, twice the flight time, leaves room for a second leg or a repeated callback to
    // show up.
    w.Step(60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(missile->activeSelf());
    EXPECT_NEAR(missile->transform().position().y, 1.0f, 1e-3f);
}

TEST(BulletPlayerHits, WhatATouchSpawnsAndWhetherTheProjectileLivesOn) {
    struct Case {
        const char* name;
        bool enemies;  // three enemies in a row, else the ground
        bool canTrigger, ownBoomb;
        size_t shared, own;
        bool alive;
    };
    // The piercing shot goes through three enemies but is expected to spawn one explosion, not
    // three, and on the ground it spawns none. A shot with its own explosion uses that in place of
    // the shared one on either target.
    const Case cases[] = {
        {"plain on enemies", true, false, false, 1, 0, false},
        {"piercing on enemies", true, true, false, 1, 0, true},
        {"own explosion on enemies", true, false, true, 0, 1, false},
        {"plain on the ground", false, false, false, 1, 0, false},
        {"piercing on the ground", false, true, false, 0, 0, true},
        {"own explosion on the ground", false, false, true, 0, 1, false},
    };
    for (const Case& c : cases) {
        ProjectileWorld w;
        const ObjectTemplate* big = w.Hurting("bigBoom");
        const ObjectTemplate* tpl = w.Projectile<BulletPlayer>("shot", [&](BulletPlayer& b) {
            b.timeMove = 0.25f;
            b.canTrigger = c.canTrigger;
            // With no explosion of its own the shot falls back on the shared one, as the plain
            // rows expect.
            b.boomb = c.ownBoomb ? big : nullptr;
        });
        if (c.enemies)
            for (float x : {1.0f, 2.0f, 3.0f}) w.Box("enemy", {x, 0}, {0.4f, 1.0f}, "Enemy", Config::TAG_ENEMY);
        else
            w.Box("ground", {1.5f, 0}, {0.4f, 1.0f}, "Ground", Config::TAG_LAND);
        GameObject* shot = w.pool().Spawn(tpl, {0, 0, 0});
        auto* bullet = shot->GetComponent<BulletPlayer>();
        bullet->characterController = w.hero;
        // The limit of 10 is out of reach in the frames stepped below: with legs of 3 the shot is
        // on its way from 3 to 6. A shot that is gone by then was therefore stopped by a touch and
        // not by the window.
        bullet->MoveX(1.0f, 10.0f);
        w.Step(20);  // 0.33 s: past all three enemies
        EXPECT_EQ(w.pool().ActiveCount(w.sharedExplosion), c.shared) << c.name;
        EXPECT_EQ(w.pool().ActiveCount(big), c.own) << c.name;
        EXPECT_EQ(shot->activeSelf(), c.alive) << c.name;
        if (c.own == 1) {
            GameObject* boom = w.scene().Find("bigBoom");
            // On an enemy the explosion is placed at the fixed height kBoombY; on the ground it
            // appears at the shot's own height, which is 0 here.
            const float expectedY = c.enemies ? BulletPlayer::kBoombY : 0.0f;
            EXPECT_FLOAT_EQ(boom->transform().position().y, expectedY) << c.name;
            // Only an enemy hit hands the hero to the explosion.
            EXPECT_EQ(boom->GetComponent<DamageController>()->characterController.Get() == w.hero, c.enemies)
                << c.name;
        }
        if (!c.alive) {
            // The touch flag must be down again once the shot is spent, because the pool can hand
            // out the same object for a later flight.
            EXPECT_FALSE(bullet->isTrigger) << c.name;
        }
    }
}

TEST(BulletPlayerHits, ABouncingShotPassesEnemiesBouncesOnceAndLeavesItsWindow) {
    ProjectileWorld w;
    const ObjectTemplate* tpl = w.Projectile<BulletPlayer>("grenade", [](BulletPlayer& b) {
        b.timeMove = 0.1f;
        b.canBound = true;
    });
    // (1, -1) lies on the 45 degree line from the origin, so the shot is bound to meet this enemy
    // on its way down.
    w.Box("enemy", {1.0f, -1.0f}, {0.4f, 0.4f}, "Enemy", Config::TAG_ENEMY);
    w.Box("ground", {0, -3.0f}, {40.0f, 1.0f}, "Ground", Config::TAG_LAND);
    GameObject* shot = w.pool().Spawn(tpl, {0, 0, 0});
    auto* bullet = shot->GetComponent<BulletPlayer>();
    shot->transform().SetLocalEulerAngles({0, 0, -45});
    bullet->Move(1.0f, -45.0f);  // down and to the right
    EXPECT_NEAR(bullet->dirTemp.x, std::cos(0.785398f), 1e-4f);
    // 0.785398 is 45 degrees in radians. The y part is expected to be positive although the shot
    // goes down, so dirTemp.y does not carry the sign of the fall.
    EXPECT_NEAR(bullet->dirTemp.y, std::sin(0.785398f), 1e-4f);

    const float startY = 0.0f;
    // Stops on whichever comes first, the bounce or the loss of the shot; the two assertions below
    // tell them apart.
    w.StepUntil([&] { return bullet->isGrounded || !shot->activeSelf(); }, 300);
    ASSERT_TRUE(shot->activeSelf()) << "the enemy and the ground must not stop it";
    ASSERT_TRUE(bullet->isGrounded);
    EXPECT_EQ(w.pool().ActiveCount(w.sharedExplosion), 0u);
    // The ground's top is at -3 + 0.5 = -2.5, so a shot that turned back at the enemy, near y =
    // -1, would fail this check.
    EXPECT_LT(shot->transform().position().y, startY - 1.5f);
    EXPECT_NEAR(shot->transform().localEulerAngles().z, 45.0f, 0.5f);  // tilt mirrored

    const float groundedY = shot->transform().position().y;
    w.Step(12);
    EXPECT_GT(shot->transform().position().y, groundedY + 0.5f);  // climbing again
    w.StepUntil([&] { return !shot->activeSelf(); }, 600);
    EXPECT_FALSE(shot->activeSelf());
    // After the bounce it leaves through the top of the window, and the grounded flag is cleared
    // so that a reused shot can bounce again.
    EXPECT_GT(shot->transform().position().y, 6.0f);
    EXPECT_FALSE(bullet->isGrounded);
}

TEST(BulletArcherHits, TwoEnemiesInOneStepLeaveOneAreaForFourTenthsOfASecond) {
    ProjectileWorld w;
    const ObjectTemplate* area = w.Hurting("area");
    const ObjectTemplate* tpl = w.Projectile<BulletArcher>("arrow", [&](BulletArcher& b) {
        b.timeMove = 0.25f;
        b.effectArea = area;
    });
    // Both overlap the arrow's box once it has moved a few frames.
    w.Box("enemy a", {0.6f, 0}, {0.3f, 1.0f}, "Enemy", Config::TAG_ENEMY);
    // The near edges are at 0.45 and 0.5, close enough for one step to reach both. The boss is on
    // another layer but has the same tag, so each of them counts as an enemy hit.
    w.Box("boss b", {0.65f, 0}, {0.3f, 1.0f}, "Boss", Config::TAG_ENEMY);
    GameObject* shot = w.pool().Spawn(tpl, {0, 0, 0});
    auto* arrow = shot->GetComponent<BulletArcher>();
    arrow->characterController = w.hero;
    arrow->MoveX(1.0f, 10.0f);
    w.StepUntil([&] { return !shot->activeSelf(); }, 60);
    ASSERT_FALSE(shot->activeSelf());
    ASSERT_EQ(w.pool().ActiveCount(area), 1u);
    GameObject* left = w.scene().Find("area");
    EXPECT_EQ(left->GetComponent<DamageController>()->characterController.Get(), w.hero);

    // 22 frames are about 0.37 s and the 4 more below make about 0.43 s, which brackets the 0.4 s
    // life of the area.
    w.Step(22);
    EXPECT_TRUE(left->activeSelf());
    w.Step(4);
    EXPECT_FALSE(left->activeSelf());
}

TEST(BulletFollowTargets, EnemyBeforeBossBeforeHeroAndAHeroTargetIsKept) {
    ProjectileWorld w;
    const uint32_t enemyMask = Layers::GetMask({"Enemy"});
    const uint32_t bossMask = Layers::GetMask({"Boss"});
    const ObjectTemplate* tpl = w.Template("missile", [=](GameObject& root) {
        auto* follow = root.AddComponent<BulletFollow>();
        follow->LayerEnemy = enemyMask;
        follow->LayerBoss = bossMask;
    });
    auto launch = [&](glm::vec3 at) {
        GameObject* m = w.pool().Spawn(tpl, at);
        auto* follow = m->GetComponent<BulletFollow>();
        // A spawned missile stays idle until this is set, as the end of the test confirms.
        follow->canMove = true;
        return follow;
    };

    // Nothing within 5 units: it circles the hero at one of the set offsets.
    BulletFollow* lonely = launch({0, 0, 0});
    w.Step(1);
    EXPECT_EQ(lonely->target.Get(), &w.hero->gameObject());
    bool known = false;
    // An exact comparison works because the chosen offset must be one of the listed values,
    // unchanged.
    for (const glm::vec3& p : lonely->pos) known = known || p == lonely->randPos;
    EXPECT_TRUE(known);

    // An enemy coming into range does not take it from the hero.
    GameObject* boss = w.Box("boss", {3, 0}, {1, 1}, "Boss");
    // Enemy and boss are both 3 units from the launch point, so distance cannot decide between
    // them; the choice rests on the layer.
    GameObject* enemy = w.Box("enemy", {-3, 0}, {1, 1}, "Enemy");
    w.Step(1);
    EXPECT_EQ(lonely->target.Get(), &w.hero->gameObject());

    BulletFollow* hunter = launch({0, 0, 0});
    w.Step(1);
    EXPECT_EQ(hunter->target.Get(), enemy);
    // The offset is for circling the hero; with an enemy as target it stays zero.
    EXPECT_EQ(hunter->randPos, glm::vec3(0.0f));
    // Steering: it turns towards the enemy on its left and flies that way.
    const float x0 = hunter->transform().position().x;
    w.Step(30);
    EXPECT_LT(hunter->transform().position().x, x0 - 0.5f);

    // With the enemy inactive, the boss is the one left in range.
    enemy->SetActive(false);
    BulletFollow* bossHunter = launch({0, 0, 0});
    w.Step(1);
    EXPECT_EQ(bossHunter->target.Get(), boss);

    // Recycled and relaunched, it starts over: no target, upright, idle until told.
    w.pool().Recycle(&bossHunter->gameObject());
    EXPECT_FALSE(bossHunter->canMove);
    GameObject* again = w.pool().Spawn(tpl, {0, 0, 0});
    // The checks that follow mean something only if the pool returned the very object that was
    // flying before, so this is asserted first.
    ASSERT_EQ(again, &bossHunter->gameObject());
    EXPECT_FALSE(bossHunter->target);
    EXPECT_EQ(again->transform().localRotation, glm::quat(1, 0, 0, 0));
    w.Step(5);
    // The boss is still 3 units away, so staying exactly at the origin shows that a target in
    // range does not set the missile off.
    EXPECT_EQ(again->transform().position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace gb
