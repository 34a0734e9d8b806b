#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/scene/Engine.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/scene/Time.h"

using namespace gb;

namespace {

constexpr float kStep = 1.0f / 60.0f;

/// Writes every notification it hears as "<listener> enter|exit|contact <other>".
class Listener : public Behaviour {
public:
    Listener(std::vector<std::string>* log) : log_(log) {}
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEntered(Collider& other) override {
        Write("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExited(Collider& other) override { Write("exit", other); }
    void OnContactEntered(Collider& other) override { Write("contact", other); }

private:
    void Write(const char* what, Collider& other) {
        log_->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
    }
    std::vector<std::string>* log_;
};

class Physics : public ::testing::Test {
protected:
    Physics() {
        engine.AddSystem(&world, 0);
        Time::SetFixedDeltaTime(kStep);
        WorldGravity() = {0.0f, -9.81f};
        PhysicsWorld::ResetCollisionMatrix();
        Layers::ResetNames();
    }
    ~Physics() override { WorldGravity() = {0.0f, -9.81f}; }

    Scene& scene() { return engine.scene(); }

    /// A 40 × 1 static box whose top is at y = 0.
    GameObject* Ground(int layer = 0) {
        GameObject* g = scene().CreateObject("ground");
        g->layer = layer;
        g->transform().localPosition = {0.0f, -0.5f, 0.0f};
        g->AddComponent<BoxCollider>(BoxColliderDef{.size = {40.0f, 1.0f}});
        return g;
    }

    /// An object at `pos` with a box collider and, unless `bodyDef` is null, a body.
    GameObject* Thing(const std::string& name, glm::vec2 pos, glm::vec2 size, bool trigger,
                      const BodyDef* bodyDef, int layer = 0) {
        GameObject* o = scene().CreateObject(name);
        o->layer = layer;
        o->transform().localPosition = {pos, 0.0f};
        if (bodyDef) o->AddComponent<Body>(*bodyDef);
        o->AddComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = trigger});
        return o;
    }

    Listener* Listen(GameObject* o) { return o->AddComponent<Listener>(&log); }

    void Steps(int n) { engine.StepFrames(n, kStep); }

    Engine engine;
    PhysicsWorld world;
    std::vector<std::string> log;
};

const BodyDef kFloating{.gravityScale = 0.0f, .fixedRotation = true};
const BodyDef kKinematic{.kinematic = true};

}  // namespace

TEST_F(Physics, FallingBodyLandsOnGroundAndReportsTheContactToBothSides) {
    Listen(Ground());
    const BodyDef def{.fixedRotation = true};
    GameObject* crate = Thing("crate", {0.0f, 3.0f}, {1.0f, 1.0f}, false, &def);
    Listen(crate);

    Steps(120);

    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->GetComponent<Body>()->velocity().y, 0.0f, 0.05f);
    EXPECT_EQ(log, (std::vector<std::string>{"ground contact crate", "crate contact ground"}));
}

TEST_F(Physics, GravityScaleAndWorldGravityScaleTheFall) {
    struct Case {
        float gravityScale;
        glm::vec2 gravity;
        float expectedDrop;  // after 30 steps, as the integrator computes it
    };
    const float unit = 9.81f * kStep * kStep * 30 * 31 / 2;
    const Case cases[] = {{0.0f, {0, -9.81f}, 0.0f}, {1.0f, {0, -9.81f}, unit}, {2.0f, {0, -9.81f}, 2 * unit},
                          {1.0f, {0, -19.62f}, 2 * unit}};
    std::vector<Body*> bodies;
    for (const Case& c : cases) {
        const BodyDef def{.gravityScale = c.gravityScale};
        bodies.push_back(Thing("b", {bodies.size() * 3.0f, 10.0f}, {1, 1}, false, &def)->GetComponent<Body>());
    }
    // Every case falls in its own world run; the world gravity is shared.
    for (size_t i = 0; i < std::size(cases); ++i) {
        PhysicsWorld::SetGravity(cases[i].gravity);
        for (Body* b : bodies) {
            b->transform().localPosition.y = 10.0f;
            b->SetVelocity({0, 0});
        }
        Steps(30);
        EXPECT_NEAR(10.0f - bodies[i]->transform().position().y, cases[i].expectedDrop, 1e-3f) << "case " << i;
    }
}

TEST_F(Physics, TriggerEnterAndExitReachTheColliderObjectAndItsBody) {
    GameObject* gate = Thing("gate", {0.0f, 0.0f}, {1.0f, 4.0f}, true, nullptr);
    Listen(gate);
    GameObject* hero = scene().CreateObject("hero");
    hero->transform().localPosition = {-3.0f, 0.0f, 0.0f};
    hero->AddComponent<Body>(BodyDef{.gravityScale = 0.0f, .velocity = {6.0f, 0.0f}});
    GameObject* feet = scene().CreateObject("feet", &hero->transform());
    feet->AddComponent<BoxCollider>();
    Listen(hero);
    Listen(feet);

    world.Reserve(32);  // its scratch shapes must never show up
    Steps(45);          // 4.5 units: through the gate and out

    EXPECT_EQ(log, (std::vector<std::string>{"gate enter feet", "feet enter gate", "hero enter gate", "gate exit feet",
                                             "feet exit gate", "hero exit gate"}));
}

TEST_F(Physics, LayerMatrixFiltersSolidsAndTriggersAndFollowsLayerChanges) {
    const int enemy = Layers::NameToLayer("Enemy");
    const int dead = Layers::NameToLayer("EnemyDead");
    const int ground = Layers::NameToLayer("Ground");
    const int player = Layers::NameToLayer("Player");
    ASSERT_EQ(enemy, 9);
    ASSERT_EQ(dead, 19);
    PhysicsWorld::IgnoreLayerCollision(dead, ground);
    PhysicsWorld::IgnoreLayerCollision(dead, player);
    EXPECT_TRUE(PhysicsWorld::GetIgnoreLayerCollision(ground, dead));

    Ground(ground);
    const BodyDef def{.fixedRotation = true};
    GameObject* standing = Thing("standing", {0.0f, 0.5f}, {1, 1}, false, &def, enemy);
    GameObject* ghost = Thing("ghost", {3.0f, 0.5f}, {1, 1}, false, &def, dead);
    GameObject* hero = Thing("hero", {0.0f, 1.5f}, {6, 2}, true, nullptr, player);
    Listen(hero);

    Steps(20);
    EXPECT_NEAR(standing->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(ghost->transform().position().y, 0.0f);  // falls through the ground
    EXPECT_EQ(log, (std::vector<std::string>{"hero enter standing"}));

    log.clear();
    standing->layer = dead;  // dies: leaves the hero's trigger and sinks
    Steps(20);
    EXPECT_LT(standing->transform().position().y, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"hero exit standing"}));
}

TEST_F(Physics, PairsKeptApartByLayersMeetOnceTheLayersDoWithoutMoving) {
    // Overlapping from the start, at rest, so the only thing that can pair
    // them later is the change of the matrix or of a layer.
    constexpr int kA = 3, kB = 4, kC = 5;
    PhysicsWorld::IgnoreLayerCollision(kA, kB);
    PhysicsWorld::IgnoreLayerCollision(kA, kC);
    GameObject* mover = Thing("mover", {0, 0}, {1, 1}, false, &kFloating, kA);
    GameObject* block = Thing("block", {0.5f, 0}, {1, 1}, false, &kFloating, kB);
    GameObject* zone = Thing("zone", {-0.3f, 0}, {1, 1}, true, nullptr, kC);
    Listen(mover);
    Steps(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(mover->transform().position().x, 0.0f);

    PhysicsWorld::IgnoreLayerCollision(kA, kB, false);
    Steps(10);
    EXPECT_EQ(log, (std::vector<std::string>{"mover contact block"}));
    EXPECT_GT(block->transform().position().x - mover->transform().position().x, 0.9f);  // pushed apart

    log.clear();
    zone->layer = kB;
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"mover enter zone"}));
}

TEST_F(Physics, IgnoredPairStopsOnlyThatPair) {
    GameObject* ground = Ground();
    const BodyDef def{.fixedRotation = true};
    GameObject* hero = Thing("hero", {0.0f, 1.0f}, {1, 2}, false, &def);
    GameObject* enemy = Thing("enemy", {0.5f, 1.0f}, {1, 2}, false, &def);
    GameObject* blocked = Thing("blocked", {5.0f, 0.5f}, {1, 1}, false, &def);
    auto* heroBox = hero->GetComponent<Collider>();
    auto* enemyBox = enemy->GetComponent<Collider>();
    PhysicsWorld::IgnoreCollision(*heroBox, *enemyBox);
    PhysicsWorld::IgnoreCollision(*blocked->GetComponent<Collider>(), *ground->GetComponent<Collider>());
    EXPECT_TRUE(PhysicsWorld::IsCollisionIgnored(*enemyBox, *heroBox));
    Listen(hero);

    Steps(30);

    // Overlapping hero and enemy do not push each other apart; the ground still holds both.
    EXPECT_NEAR(hero->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(enemy->transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(enemy->transform().position().y, 1.0f, 0.02f);
    EXPECT_LT(blocked->transform().position().y, 0.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"hero contact ground"}));

    PhysicsWorld::IgnoreCollision(*heroBox, *enemyBox, false);
    Steps(30);
    EXPECT_GT(std::abs(enemy->transform().position().x - hero->transform().position().x), 0.9f);
}

TEST_F(Physics, CircleCastFindsTheNearestColliderOnTheMask) {
    const int enemy = Layers::NameToLayer("Enemy");
    const int boss = Layers::NameToLayer("Boss");
    Thing("near-boss", {2.0f, 0.0f}, {1, 1}, false, &kFloating, boss);
    Thing("enemy", {5.0f, 0.0f}, {1, 1}, false, &kFloating, enemy);
    Thing("far-enemy", {8.0f, 0.0f}, {1, 1}, true, &kFloating, enemy);
    GameObject* off = Thing("switched-off", {3.5f, 0.0f}, {1, 1}, false, &kFloating, enemy);
    off->GetComponent<Collider>()->SetEnabled(false);

    CastHit hit = world.CircleCast({0, 0}, 0.25f, {1, 0}, 20.0f, Layers::MaskOf(enemy));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "enemy");
    EXPECT_NEAR(hit.distance, 4.25f, 0.03f);
    EXPECT_NEAR(hit.point.x, 4.5f, 0.03f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    hit = world.CircleCast({0, 0}, 0.25f, {1, 0}, 20.0f, Layers::GetMask({"Enemy", "Boss"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "near-boss");

    EXPECT_FALSE(world.CircleCast({0, 0}, 0.25f, {1, 0}, 3.0f, Layers::MaskOf(enemy)));  // too short
    EXPECT_FALSE(world.CircleCast({0, 0}, 0.25f, {0, 1}, 20.0f));                         // wrong way
    // Starting inside counts as a hit at distance 0; the direction need not be unit length.
    hit = world.CircleCast({5.0f, 0.2f}, 0.1f, {1, 1}, 0.1f, Layers::MaskOf(enemy));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "enemy");
    EXPECT_EQ(hit.distance, 0.0f);
    // Without triggers the cast goes past the trigger at 8 and finds nothing.
    EXPECT_FALSE(world.CircleCast({6.0f, 0}, 0.25f, {1, 0}, 20.0f, Layers::MaskOf(enemy), false));

    hit = world.Raycast({0.0f, 0.0f}, {1, 0}, 20.0f, Layers::MaskOf(enemy));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
}

TEST_F(Physics, OverlapBoxHonoursMaskAngleTriggersAndActivity) {
    const int item = Layers::NameToLayer("Item");
    GameObject* coinB = Thing("coin-b", {0.5f, 0.0f}, {0.2f, 0.2f}, true, &kFloating, item);
    GameObject* coinA = Thing("coin-a", {-0.5f, 0.0f}, {0.2f, 0.2f}, false, &kFloating, item);
    Thing("rock", {0.0f, 0.0f}, {0.2f, 0.2f}, false, nullptr, 0);
    Thing("corner", {1.2f, 1.2f}, {0.2f, 0.2f}, false, nullptr, item);
    GameObject* asleep = Thing("inactive", {0.0f, 0.3f}, {0.2f, 0.2f}, false, nullptr, item);
    asleep->SetActive(false);

    std::vector<Collider*> found;
    EXPECT_EQ(world.OverlapBoxAll({0, 0}, {2, 2}, 0.0f, found, Layers::MaskOf(item)), 2);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->gameObject().name, "coin-b");  // creation order
    EXPECT_EQ(found[1]->gameObject().name, "coin-a");
    EXPECT_EQ(world.OverlapBox({0, 0}, {2, 2}, 0.0f, Layers::MaskOf(item)), coinB->GetComponent<Collider>());
    EXPECT_EQ(world.OverlapBox({0, 0}, {2, 2}, 0.0f, Layers::MaskOf(item), false), coinA->GetComponent<Collider>());
    EXPECT_EQ(world.OverlapBox({0, 0}, {2, 2}, 0.0f, Layers::kAllLayers, false)->gameObject().name, "coin-a");
    // Turned by 45°, the box reaches the corner coin at (1.2, 1.2).
    found.clear();
    world.OverlapBoxAll({0, 0}, {2, 2}, 45.0f, found, Layers::MaskOf(item));
    EXPECT_TRUE(std::none_of(found.begin(), found.end(), [](Collider* c) { return c->gameObject().name == "corner"; }));
    found.clear();
    world.OverlapBoxAll({0.5f, 0.5f}, {3.2f, 0.4f}, 45.0f, found, Layers::MaskOf(item));
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](Collider* c) { return c->gameObject().name == "corner"; }));
    EXPECT_EQ(world.OverlapBox({5, 5}, {1, 1}, 0.0f), nullptr);
}

TEST_F(Physics, KinematicBodyMovesByVelocityAndByTransform) {
    GameObject* lift = Thing("lift", {0.0f, 0.0f}, {1, 1}, false, &kKinematic);
    auto* body = lift->GetComponent<Body>();
    body->SetVelocity({2.0f, 0.0f});
    body->AddImpulse({0.0f, 100.0f});  // kinematic bodies are not pushed

    Steps(60);
    EXPECT_NEAR(lift->transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(lift->transform().position().y, 0.0f, 1e-6f);

    body->SetVelocity({0.0f, 0.0f});
    lift->transform().localPosition = {10.0f, 4.0f, 0.0f};  // moved by code
    Steps(1);
    EXPECT_EQ(world.OverlapPoint({10.0f, 4.0f}), lift->GetComponent<Collider>());
    EXPECT_EQ(world.OverlapPoint({2.0f, 0.0f}), nullptr);
}

TEST_F(Physics, TriggersWorkBetweenKinematicAndStaticColliders) {
    // Kinematic trigger into a static solid, kinematic trigger into another
    // kinematic one, and a static trigger carried onto a static solid by code.
    GameObject* wall = Thing("wall", {3.0f, 0.0f}, {1, 1}, false, nullptr);
    GameObject* sweep = Thing("sweep", {0.5f, 0.0f}, {1, 1}, true, &kKinematic);
    sweep->GetComponent<Body>()->SetVelocity({6.0f, 0.0f});
    GameObject* post = Thing("post", {0.0f, 5.0f}, {1, 1}, true, &kKinematic);
    GameObject* rider = Thing("rider", {-2.0f, 5.0f}, {1, 1}, false, &kKinematic);
    rider->GetComponent<Body>()->SetVelocity({6.0f, 0.0f});
    GameObject* slash = Thing("slash", {0.0f, -5.0f}, {1, 1}, true, nullptr);
    GameObject* dummy = Thing("dummy", {4.0f, -5.0f}, {1, 1}, false, nullptr);
    for (GameObject* o : {wall, sweep, post, rider, slash, dummy}) Listen(o);

    Steps(20);  // 2 units: the rider reached the post first, then the sweep the wall
    slash->transform().localPosition.x = 4.0f;
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"post enter rider", "rider enter post", "wall enter sweep",
                                             "sweep enter wall", "slash enter dummy", "dummy enter slash"}));
    log.clear();
    Steps(30);
    // All three pairs separated again, except the slash that stays put on the dummy.
    EXPECT_EQ(log, (std::vector<std::string>{"post exit rider", "rider exit post", "wall exit sweep", "sweep exit wall"}));
}

TEST_F(Physics, SwitchingColliderOffSendsTheExitAtOnce) {
    GameObject* zone = Thing("zone", {0, 0}, {2, 2}, true, nullptr);
    GameObject* enemy = Thing("enemy", {0, 0}, {1, 1}, false, &kFloating);
    Listen(zone);
    Listen(enemy);
    Steps(1);
    log.clear();

    auto* zoneCollider = zone->GetComponent<Collider>();
    zoneCollider->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit enemy", "enemy exit zone"}));
    Steps(5);
    EXPECT_EQ(log.size(), 2u);

    // A pulsing hit box touches whoever stands in it each time it comes on.
    zoneCollider->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log.back(), "enemy enter zone");
    log.clear();
    enemy->SetActive(false);  // the deactivated side hears nothing
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit enemy"}));
}

TEST_F(Physics, HandlersMayDestroyOrRecycleDuringNotifications) {
    // A bullet overlapping two enemies recycles itself on its first hit: the
    // hit enemy still hears the bullet, the second enemy never does.
    GameObject* bullet = Thing("bullet", {0, 0}, {0.5f, 0.5f}, true, &kFloating);
    GameObject* first = Thing("first", {0.6f, 0}, {1, 1}, false, &kFloating);
    GameObject* second = Thing("second", {-0.6f, 0}, {1, 1}, false, &kFloating);
    Listen(bullet)->onEnter = [&](Collider&) { bullet->SetActive(false); };
    Listen(first);
    Listen(second);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"bullet enter first", "first enter bullet", "first exit bullet"}));

    // A trap destroys whoever enters and spawns something; the destroyed
    // victim hears nothing more, and the trap hears the exit when the victim
    // is gone at the end of the frame.
    log.clear();
    GameObject* trap = Thing("trap", {10, 0}, {1, 1}, true, nullptr);
    GameObject* victim = Thing("victim", {10, 0}, {1, 1}, false, &kFloating);
    Listen(trap)->onEnter = [&](Collider& other) {
        scene().Destroy(&other.gameObject());
        GameObject* spawned = scene().CreateObject("spawned");
        spawned->transform().localPosition = {30, 0, 0};
        spawned->AddComponent<CircleCollider>();
    };
    Listen(victim);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"trap enter victim", "trap exit victim"}));
    EXPECT_EQ(scene().Find("victim"), nullptr);
    Steps(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Physics, ShapesFollowMirroringScaleAndPolygonOutlines) {
    // An enemy turned about the vertical axis carries its side trigger to the other side.
    GameObject* enemy = scene().CreateObject("enemy");
    enemy->AddComponent<Body>(kFloating);
    GameObject* reach = scene().CreateObject("reach", &enemy->transform());
    reach->AddComponent<BoxCollider>(BoxColliderDef{.size = {1, 1}, .offset = {1.0f, 0.0f}, .isTrigger = true});
    Steps(1);
    EXPECT_NE(world.OverlapPoint({1.0f, 0.0f}), nullptr);
    enemy->transform().SetLocalEulerAngles({0, 180, 0});
    Steps(1);
    EXPECT_EQ(world.OverlapPoint({1.0f, 0.0f}), nullptr);
    EXPECT_NE(world.OverlapPoint({-1.0f, 0.0f}), nullptr);

    // Scale 0 (a pop-in) has no shape; it appears as the scale grows.
    enemy->transform().localScale = {0, 0, 0};
    Steps(1);
    EXPECT_EQ(world.OverlapPoint({-1.0f, 0.0f}), nullptr);
    enemy->transform().localScale = {2, 2, 1};
    Steps(1);
    EXPECT_NE(world.OverlapPoint({-2.9f, 0.9f}), nullptr);

    // A ten-corner outline is accepted whole (split into pieces behind the scenes).
    std::vector<glm::vec2> ring;
    for (int i = 0; i < 10; ++i) ring.push_back({3.0f * std::cos(i * 0.6283f), 3.0f * std::sin(i * 0.6283f)});
    GameObject* rock = scene().CreateObject("rock");
    rock->transform().localPosition = {20, 0, 0};
    rock->AddComponent<PolygonCollider>(PolygonColliderDef{.points = ring});
    GameObject* flat = scene().CreateObject("flat");
    flat->AddComponent<PolygonCollider>(PolygonColliderDef{.points = {{0, 0}, {1, 0}, {2, 0}}});
    Steps(1);
    for (glm::vec2 p : {glm::vec2(22.8f, 0.0f), glm::vec2(17.2f, 0.0f), glm::vec2(20.0f, 2.7f), glm::vec2(20.0f, -2.7f)})
        EXPECT_EQ(world.OverlapPoint(p), rock->GetComponent<Collider>()) << p.x << "," << p.y;

    int rockPieces = 0, flatPieces = 0;
    world.ForEachOutline([&](const ColliderOutline& o) {
        if (o.collider == rock->GetComponent<Collider>()) ++rockPieces;
        if (o.collider == flat->GetComponent<Collider>()) ++flatPieces;
    });
    EXPECT_GE(rockPieces, 2);
    EXPECT_EQ(flatPieces, 0);  // no area: logged and left out
}

TEST_F(Physics, BodySettingsReachTheSimulation) {
    GameObject* heavy = Thing("heavy", {0, 0}, {1, 1}, false, &kFloating);
    auto* body = heavy->GetComponent<Body>();
    body->SetMass(2.0f);
    body->AddImpulse({4.0f, 0.0f});
    EXPECT_NEAR(body->velocity().x, 2.0f, 1e-5f);

    body->SetLinearDamping(5.0f);
    Steps(60);
    EXPECT_LT(body->velocity().x, 0.05f);

    // An impulse given in the frame the object appears is not lost.
    GameObject* coin = scene().CreateObject("coin", nullptr, false);
    coin->AddComponent<Body>(BodyDef{.gravityScale = 0.0f});
    coin->AddComponent<CircleCollider>();
    coin->SetActive(true);
    coin->GetComponent<Body>()->AddImpulse({0.0f, 3.0f});
    Steps(60);
    EXPECT_NEAR(coin->transform().position().y, 3.0f, 0.01f);
    body->SetMass(-1.0f);  // logged and ignored
    EXPECT_EQ(body->mass(), 2.0f);

    // Non-finite input is refused instead of poisoning the simulation.
    body->SetVelocity({1.0f, 0.0f});
    body->SetVelocity({NAN, 0.0f});
    coin->transform().localPosition.x = INFINITY;
    Steps(1);
    EXPECT_EQ(body->velocity().x, 1.0f / (1.0f + 5.0f * kStep));
    EXPECT_NEAR(coin->GetComponent<Body>()->velocity().y, 3.0f, 1e-4f);
    EXPECT_FALSE(world.CircleCast({NAN, 0.0f}, 1.0f, {1, 0}, 5.0f));
}

TEST_F(Physics, SwitchedOffHitBoxIsOutOfTheWorldWhereverItsBodyGoes) {
    // A hit box on a child of a body, pulsed while the body walks and sleeps:
    // off, it is found by nothing and hears nothing; on again, it meets
    // whatever stands where it is now, at its current size.
    constexpr int kWalkers = 8, kTargets = 9;  // the walker's own box passes through the targets
    PhysicsWorld::IgnoreLayerCollision(kWalkers, kTargets);
    GameObject* walker = Thing("walker", {0, 0}, {0.5f, 0.5f}, false, &kFloating, kWalkers);
    GameObject* hitObject = scene().CreateObject("hit", &walker->transform());
    auto* hit = hitObject->AddComponent<BoxCollider>(BoxColliderDef{.size = {1, 1}, .isTrigger = true});
    GameObject* near = Thing("near", {0.6f, 0}, {0.5f, 0.5f}, false, nullptr, kTargets);
    GameObject* far = Thing("far", {10.6f, 0}, {0.5f, 0.5f}, false, nullptr, kTargets);
    GameObject* farther = Thing("farther", {12.4f, 0}, {0.5f, 0.5f}, false, nullptr, kTargets);
    for (GameObject* o : {hitObject, near, far, farther}) Listen(o);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"hit enter near", "near enter hit"}));
    log.clear();

    hit->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"hit exit near", "near exit hit"}));
    EXPECT_EQ(world.OverlapPoint({0.4f, 0.4f}), nullptr);
    log.clear();
    walker->GetComponent<Body>()->SetVelocity({10.0f, 0.0f});
    Steps(60);  // one second: ten units on, through `far`'s place
    walker->GetComponent<Body>()->SetVelocity({0.0f, 0.0f});
    Steps(120);
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(walker->transform().position().x, 10.0f, 0.05f);

    hit->SetSize({5, 1});  // changed while off: reaches `farther` once on
    hit->SetEnabled(true);
    EXPECT_EQ(world.OverlapPoint({11.9f, 0.0f}, Layers::kAllLayers), hit);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"hit enter far", "far enter hit", "hit enter farther", "farther enter hit"}));
    log.clear();

    // Parked again and then gone with its body: nothing is left behind.
    hit->SetEnabled(false);
    log.clear();
    scene().Destroy(walker);
    Steps(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.OverlapPoint({10.0f, 0.0f}), nullptr);
}

TEST_F(Physics, SleepingBodyWakesWhenMovedAndItsHitBoxStillMeetsSleepers) {
    Ground();
    const BodyDef def{.fixedRotation = true};
    GameObject* sleeper = Thing("sleeper", {0, 0.25f}, {0.5f, 0.5f}, false, &def);
    GameObject* hitObject = scene().CreateObject("hit", &sleeper->transform());
    auto* hit = hitObject->AddComponent<BoxCollider>(BoxColliderDef{.size = {1, 1}, .offset = {1, 0.3f}, .isTrigger = true});
    GameObject* other = Thing("other", {1.2f, 0.25f}, {0.5f, 0.5f}, false, &def);
    hit->SetEnabled(false);
    Listen(hitObject);
    Steps(120);
    auto* body = sleeper->GetComponent<Body>();
    ASSERT_TRUE(body->isSleeping());
    ASSERT_TRUE(other->GetComponent<Body>()->isSleeping());

    hit->SetEnabled(true);  // both asleep: the pair is still found
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"hit enter other"}));
    log.clear();

    // Moved by code while asleep: the body wakes, falls back onto the ground
    // from its new place, and its hit box leaves `other`.
    sleeper->transform().localPosition = {-5.0f, 1.0f, 0.0f};
    Steps(1);
    EXPECT_FALSE(body->isSleeping());
    EXPECT_EQ(log, (std::vector<std::string>{"hit exit other"}));
    Steps(60);
    EXPECT_NEAR(sleeper->transform().position().x, -5.0f, 1e-4f);
    EXPECT_NEAR(sleeper->transform().position().y, 0.25f, 0.02f);
}
