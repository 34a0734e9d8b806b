// What each enemy kind adds: the shooter's shots and bullets, the bomber's
// fuse and hops, the leaper's states and the jumper's bands.
#include <cmath>

#include <gtest/gtest.h>

#include "combat/DamageController.h"
#include "enemies/BulletEnemy.h"
#include "enemies/Enemy11.h"
#include "enemies/Enemy61.h"
#include "enemies/EnemyBoom.h"
#include "enemies/EnemyShoot.h"
#include "EnemyWorld.h"
#include "platform/camera/Camera.h"
#include "platform/animation/SkeletonAnimation.h"

namespace gb::enemy_test {
namespace {

// Checks the behaviour that shooters, bombers, leapers and jumpers add on top of the shared enemy
// rules. Templates for bullets and blasts are registered first, because enemies refer to them when
// they are built or when they go off; the spawned copies are then found in the scene by name or
// counted in the pool. Some tests let the enemy's own timers and animation events act, others call
// Fire, Move or MovementAndAttack directly to fix the exact moment. Distances are measured from
// the hero, who stands at x 0 unless a test moves him.
std::string Playing(EnemyControl& e) {
    TrackEntry* entry = e.ani->state()->GetCurrent(0);
    return entry ? entry->animationName() : "";
}

class EnemyKindsTest : public EnemyWorld {
protected:
    // One flight step covers 1 unit in 0.5 s, so a straight bullet flies at 2 units per second.
    // The builder runs later, whenever the pool needs a new bullet, so it keeps its own copy of
    // the tuning.
    const ObjectTemplate* RegisterBullet(int moveBullet) {
        EnemyBulletTuning b;
        b.moveBullet = moveBullet;
        b.distance = 1.0f;
        b.timeMove = 0.5f;
        return ObjectTemplate::Register("testBullet", [b](Scene& s) { return EnemyTemplates::BuildBullet(s, "testBullet", b); });
    }
    // Needs RegisterBullet to have run, since the bullet is looked up by name. The attack timer of
    // 1.5 s is longer than the tests using this helper run, so the shots they see come from their
    // own Fire call.
    EnemyShoot* Shooter(float x, TypeMoveBullet how) {
        EnemyTuning t = Tuning("EnemyShoot");
        t.offsetXAtt = 5.0f;
        t.canMoveBack = false;
        t.timeAttack = 1.5f;
        t.bullet = "testBullet";
        t.moveBullet = static_cast<int>(how);
        return Spawn<EnemyShoot>(t, x);
    }
};

// With both shot names set to eventAtt1, one event name has to serve both shots. By 0.25 s into
// the first attack two bullets must be out; a handler that stopped at the first matching name
// would fire too few.
TEST_F(EnemyKindsTest, AShooterWhoseTwoShotEventsShareANameFiresTwice) {
    const ObjectTemplate* bullet = RegisterBullet(1);
    EnemyTuning t = Tuning("EnemyShoot");
    t.offsetXAtt = 5.0f;
    t.timeAttack = 1.5f;
    t.bullet = "testBullet";
    t.moveBullet = 1;
    t.eventAtt2 = "eventAtt1";
    auto* shooter = Spawn<EnemyShoot>(t, 3.0f);
    ASSERT_NE(shooter, nullptr);
    ASSERT_EQ(shooter->bullet, bullet);
    StepSeconds(1.5f + 0.25f);
    EXPECT_EQ(ObjectPool::Get().ActiveCount(bullet), 2u);
    // Each bullet hurts with the shooter's own record.
    std::vector<DamageController*> shots;
    scene().Find("testBullet")->GetComponents<DamageController>(shots);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0]->characterController == shooter);
    EXPECT_TRUE(shots[0]->GetDamage().canHurt);
}

// With shooter and hero at the same x there is no direction to take from their positions, and the
// tie must go to the right.
TEST_F(EnemyKindsTest, AStraightShotFromTheHerosOwnXTravelsRight) {
    const ObjectTemplate* bullet = RegisterBullet(1);
    EnemyShoot* shooter = Shooter(0.0f, TypeMoveBullet::Traight);
    StepSeconds(0.5f);  // grown in, so the muzzle is where it belongs
    shooter->Fire();
    GameObject* shot = scene().Find("testBullet");
    ASSERT_NE(shot, nullptr);
    const float x0 = shot->transform().position().x;
    // A y part of 1 in the quaternion is a half turn about the vertical axis. The sign is dropped
    // because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(shot->transform().localRotation.y), 1.0f, 1e-5f);  // turned to face right
    StepSeconds(0.25f);
    // A quarter second at 2 units per second is 0.5 units.
    EXPECT_NEAR(shot->transform().position().x - x0, 0.5f, 0.05f);
    // Without a camera there is no band to stay in: it ends after one step.
    StepSeconds(0.35f);
    EXPECT_EQ(ObjectPool::Get().ActiveCount(bullet), 0u);
}

TEST_F(EnemyKindsTest, AnArcingShotIsThrownBeyondTheHero) {
    RegisterBullet(0);
    EnemyShoot* shooter = Shooter(4.0f, TypeMoveBullet::Ballistic);
    StepSeconds(0.5f);
    shooter->Fire();
    GameObject* shot = scene().Find("testBullet");
    ASSERT_NE(shot, nullptr);
    const glm::vec2 v = shot->GetComponent<Body>()->velocity();
    EXPECT_LT(v.x, 0.0f);
    // The launch velocity is read before any step, so gravity has not bent it yet and its slope is
    // still the tangent of the arc angle.
    EXPECT_NEAR(v.y / -v.x, std::tan(glm::radians(EnemyShoot::kArcAngle)), 0.05f);
}

TEST_F(EnemyKindsTest, BulletsEndOnTheGroundAndOnTheHero) {
    const ObjectTemplate* bullet = RegisterBullet(1);
    // The camera gives bullets a band to stay in. Without one this bullet would end after its
    // first 0.5 s step, long before the ground.
    scene().CreateObject("camera")->AddComponent<Camera>();
    GameObject* down = ObjectPool::Get().Spawn(bullet, {2.0f, 1.0f, 0.0f});
    // Aimed: half a unit per second, so the ground is reached in under two seconds.
    down->GetComponent<BulletEnemy>()->Move(1, glm::vec2(0.0f, -0.5f));
    // After 1.2 s the bullet has come down 0.6 to y 0.4 and is still flying. By 1.8 s its centre
    // would be at 0.1, low enough to touch the ground.
    StepSeconds(1.2f);
    EXPECT_TRUE(down->activeSelf());
    StepSeconds(0.6f);
    EXPECT_FALSE(down->activeSelf());

    BoxColliderDef heroBox;
    heroBox.isTrigger = true;
    heroObject->transform().localPosition = {-2.0f, 1.0f, 0.0f};
    heroObject->AddComponent<BoxCollider>(heroBox);
    // Flying left at 2 units per second, the bullet is at x -1 after 0.5 s, short of the hero at
    // -2, and has reached his box by 0.8 s.
    GameObject* across = ObjectPool::Get().Spawn(bullet, {0.0f, 1.0f, 0.0f});
    across->GetComponent<BulletEnemy>()->Move(-1);
    StepSeconds(0.5f);
    EXPECT_TRUE(across->activeSelf());  // the camera's band lets it fly a second step
    StepSeconds(0.3f);
    EXPECT_FALSE(across->activeSelf());
}

// A bomber that blows itself up posts only SpawnWave: the wave goes on, but there is no experience
// and there are no coins. The blast appears where it landed, raised by kBlastHeight, and names the
// bomber as the source of its damage.
TEST_F(EnemyKindsTest, ABomberDroppedFromAboveExplodesWhereItLandsWithoutPaying) {
    templates->explodeEnemy = ObjectTemplate::Register("testBlast", [](Scene& s) {
        GameObject* root = ObjectTemplate::CreateRoot(s, "testBlast");
        root->AddComponent<DamageController>()->typeChar = TypeCharacter::Enemy;
        return root;
    });
    EnemyTuning t = Tuning("EnemyBoom");
    t.isMoveUpToDown = true;
    t.moveSpeed2 = 0.5f;
    auto* bomber = Spawn<EnemyBoom>(t, 4.0f, 3.3f);
    ASSERT_NE(bomber, nullptr);
    bomber->MoveDown();
    // The drop, then the explosion animation, then a small margin.
    StepSeconds(0.5f + 0.6f + 0.1f);
    EXPECT_FALSE(bomber->gameObject().activeSelf());
    EXPECT_EQ(posts.events, std::vector<std::string>{"SpawnWave"});
    EXPECT_TRUE(coinThrows.empty());
    GameObject* blast = scene().Find("testBlast");
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR(blast->transform().position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(blast->transform().position().y, EnemyBoom::kBlastHeight, 0.05f);
    EXPECT_TRUE(blast->GetComponent<DamageController>()->characterController == bomber);
}

// Contact marks the bomber dead at once, although the blast comes only when the attack animation
// ends. It stays visible and rooted to the spot until then.
TEST_F(EnemyKindsTest, ABomberTouchingTheHeroLightsItsFuse) {
    BoxColliderDef heroBox;
    heroBox.isTrigger = true;
    heroBox.size = {0.8f, 1.4f};
    heroBox.offset = {0.0f, 0.7f};
    heroObject->AddComponent<BoxCollider>(heroBox);
    auto* bomber = Spawn<EnemyBoom>(Tuning("EnemyBoom"), 0.3f);
    Step(3);
    EXPECT_TRUE(bomber->isDead);
    EXPECT_TRUE(bomber->cantMove);
    EXPECT_EQ(Playing(*bomber), "attack");
    StepSeconds(0.7f);
    EXPECT_FALSE(bomber->gameObject().activeSelf());
    EXPECT_EQ(posts.events, std::vector<std::string>{"SpawnWave"});
}

TEST_F(EnemyKindsTest, AHoppingBomberHopsTowardsTheHeroOnItsTimer) {
    EnemyTuning t = Tuning("EnemyBoom");
    t.canJump = true;
    t.timeJump = 1.0f;
    t.moveSpeed2 = 2.0f;
    t.velocityLeft = {-1.0f, 2.0f};
    auto* bomber = Spawn<EnemyBoom>(t, 5.0f);
    StepSeconds(0.46f + 1.0f + 0.25f);  // pop-in, a second of waiting, then the hop event
    EXPECT_EQ(Playing(*bomber), "run");
    // Faster than velocityLeft's own -1, with moveSpeed2 set to 2; the minus sign points to the
    // hero on the left.
    EXPECT_LT(bomber->GetComponent<Body>()->velocity().x, -1.0f);
}

// The leaper attacks within two frames, without waiting for the pop-in, and changes to RunFar when
// its jump ends. Init leaves stateE alone, so a reused leaper starts in the state it was recycled
// in; the same-object check makes sure that this is what is being seen.
TEST_F(EnemyKindsTest, TheLeaperStrikesThenRetreatsAndKeepsItsStateWhenReused) {
    EnemyTuning t = Tuning("Enemy11");
    t.offsetXAtt = 2.0f;
    t.distanceBack = 6.0f;
    auto* leaper = Spawn<Enemy11>(t, 1.5f);
    ASSERT_NE(leaper, nullptr);
    Step(2);
    EXPECT_EQ(leaper->stateE, Enemy11::state::Atk);
    EXPECT_TRUE(leaper->isAttacking);
    StepSeconds(0.55f);  // the end-of-jump event
    EXPECT_FALSE(leaper->isAttacking);
    EXPECT_EQ(leaper->stateE, Enemy11::state::RunFar);
    StepSeconds(0.5f);
    EXPECT_GT(leaper->transform().position().x, 1.5f);  // walking away from the hero

    ObjectPool::Get().Recycle(&leaper->gameObject());
    auto* again = Spawn<Enemy11>(t, 1.5f);
    ASSERT_EQ(again, leaper);
    EXPECT_EQ(again->stateE, Enemy11::state::RunFar);
}

TEST_F(EnemyKindsTest, TheJumperLeapsOnlyStrictlyInsideItsBand) {
    EnemyTuning t = Tuning("Enemy61");
    t.offsetXAtt = 1.0f;
    t.offsetX2 = 5.0f;
    const struct {
        float distance;
        bool leaps;
    } cases[] = {{3.0f, false}, {5.0f, false}, {4.0f, true}, {3.01f, true}};
    for (const auto& c : cases) {
        auto* jumper = Spawn<Enemy61>(t, c.distance, 0.0f, "jumper" + std::to_string(c.distance));
        ASSERT_NE(jumper, nullptr);
        // Called directly instead of stepping, because a single frame of walking would move the
        // jumper off the exact distance under test.
        jumper->MovementAndAttack();
        EXPECT_EQ(jumper->isAttacking, c.leaps) << c.distance;
        EXPECT_EQ(Playing(*jumper), c.leaps ? "attack" : "run") << c.distance;
    }
}

// The hit box is armed by the leap event and must be off again by 0.5 s, so the jumper does not go
// on hurting after its strike.
TEST_F(EnemyKindsTest, TheJumpersLeapLaunchesAndArmsItsHitBox) {
    EnemyTuning t = Tuning("Enemy61");
    t.offsetX2 = 5.0f;
    auto* jumper = Spawn<Enemy61>(t, 4.0f);
    StepSeconds(0.15f);  // it sees the hero in its band at once; the leap event is at 0.1 s
    const glm::vec2 v = jumper->GetComponent<Body>()->velocity();
    EXPECT_LT(v.x, 0.0f);
    EXPECT_GT(v.y, 0.0f);
    EXPECT_TRUE(jumper->triggerAtt[0]->activeSelf());
    StepSeconds(0.35f);
    EXPECT_FALSE(jumper->triggerAtt[0]->activeSelf());
}

// A leap no speed can make (the hero far below) leaves the jumper's own
// motion alone instead of stopping it in the air.
TEST_F(EnemyKindsTest, AJumperThatCannotReachTheHeroKeepsItsVelocity) {
    EnemyTuning t = Tuning("Enemy61");
    t.offsetX2 = 5.0f;
    auto* jumper = Spawn<Enemy61>(t, 4.0f);
    // Only the hero's height changes. He is still 4 units away along x, inside the band, so the
    // leap starts as usual and fails only when its speed is worked out.
    heroObject->transform().localPosition.y = -30.0f;
    Body* body = jumper->GetComponent<Body>();
    // Gravity is off and the velocity is known, so any change seen afterwards would come from the
    // leap itself.
    body->SetGravityScale(0.0f);
    body->SetVelocity({-0.5f, 0.0f});
    StepSeconds(0.15f);
    EXPECT_TRUE(jumper->triggerAtt[0]->activeSelf()) << "the leap event has come";
    EXPECT_NEAR(body->velocity().x, -0.5f, 0.05f);
}

// Unlike an ordinary enemy, which blinks for more than a second after its die animation, the
// jumper is gone by 0.55 s. The extra 1.5 s covers the time in which a late coin throw could still
// come.
TEST_F(EnemyKindsTest, AKilledJumperLeavesAtOnceWithoutCoins) {
    auto* jumper = Spawn<Enemy61>(Tuning("Enemy61"), 8.0f);
    Step(1);
    DamageAttack kill = Hit(1e6f);
    jumper->TakeDamage(kill);
    EXPECT_EQ(posts.events, (std::vector<std::string>{"LevelUp", "SpawnWave"}));
    StepSeconds(0.55f);
    EXPECT_FALSE(jumper->gameObject().activeSelf());
    StepSeconds(1.5f);
    EXPECT_TRUE(coinThrows.empty());
}

}  // namespace
}  // namespace gb::enemy_test
