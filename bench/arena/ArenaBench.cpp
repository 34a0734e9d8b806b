// The arena: N enemies walk to a hero who never moves, stop in reach and
// pulse their attack triggers, each with a 12-bone animated skeleton. Prints
// the cost per frame of physics, behaviours and skeletons (median of five
// runs of 3000 frames at 1/60 s, no drawing), the trigger enters counted
// between enemy attack boxes and the hero's trigger, a checksum of the
// skeletons' head positions, and the heap allocations made inside the
// measured frames (all of them, and after the first second), whether made
// with operator new or malloc.
//
//     build/bench_arena
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "common/AllocationCounter.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/scene/Time.h"

namespace {


constexpr int kFrames = 3000;
constexpr int kRuns = 5;
constexpr int kSettleFrames = 60;  // allocations after these count as steady state
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Scenario values.
constexpr float kGroundWidth = 200.0f;
constexpr glm::vec2 kHeroBox{0.8f, 1.8f};
constexpr glm::vec2 kHeroTrigger{1.6f, 1.8f};
constexpr glm::vec2 kEnemyBox{0.8f, 1.6f};
constexpr glm::vec2 kEnemyTrigger{1.0f, 1.0f};
constexpr float kSpreadX = 30.0f;      // enemies start from −30 to +30
constexpr float kReach = 1.2f;         // closer than this an enemy stops and attacks
constexpr float kWalkSpeed = 2.0f;     // units per second
constexpr float kAttackOn = 0.3f;      // seconds the attack trigger is on …
constexpr float kAttackCycle = 1.5f;   // … out of every this many
constexpr float kPhaseStep = 0.1f;     // seconds of animation phase between enemies

/// Counts the enemy attack boxes entering the hero's trigger.
class HeroTrigger : public gb::Behaviour {
public:
    int enters = 0;

protected:
    void OnTriggerEntered(gb::Collider& other) override {
        if (other.gameObject().tag == "AttackEnemy") ++enters;
    }
};

/// Walks to the hero and pulses its attack box once in reach.
class ArenaEnemy : public gb::Behaviour {
public:
    ArenaEnemy(gb::Body* body, gb::Collider* attack, const gb::Transform* hero)
        : body_(body), attack_(attack), hero_(hero) {}

protected:
    void OnPhysicsStep() override {
        const float dx = hero_->position().x - transform().position().x;
        glm::vec2 v = body_->velocity();
        if (std::fabs(dx) > kReach) {
            v.x = dx > 0.0f ? kWalkSpeed : -kWalkSpeed;
            body_->SetVelocity(v);
            attack_->SetEnabled(false);
            return;
        }
        v.x = 0.0f;
        body_->SetVelocity(v);
        attack_->SetEnabled(std::fmod(attackTimer_, kAttackCycle) < kAttackOn);
        attackTimer_ += gb::Time::DeltaTime();
    }

private:
    gb::Body* body_;
    gb::Collider* attack_;
    const gb::Transform* hero_;
    float attackTimer_ = 0.0f;
};

/// The 12-bone rig with one looping 1 s animation turning every bone
/// through five linear keys.
std::shared_ptr<const gb::SkeletonData> MakeRig() {
    struct BoneDef {
        const char* name;
        const char* parent;
        float x, y, swing;
    };
    const BoneDef bones[] = {
        {"root", nullptr, 0.0f, 0.0f, 2.0f},   {"hip", "root", 0.0f, -0.1f, 4.0f},
        {"spine", "hip", 0.0f, 0.15f, 6.0f},   {"chest", "spine", 0.0f, 0.3f, 5.0f},
        {"neck", "chest", 0.0f, 0.3f, 8.0f},   {"head", "neck", 0.0f, 0.12f, 10.0f},
        {"armL1", "chest", -0.2f, 0.25f, 40.0f}, {"armL2", "armL1", 0.0f, -0.3f, 30.0f},
        {"armR1", "chest", 0.2f, 0.25f, 40.0f},  {"armR2", "armR1", 0.0f, -0.3f, 30.0f},
        {"legL", "hip", -0.12f, -0.05f, 35.0f},  {"legR", "hip", 0.12f, -0.05f, 35.0f},
    };
    std::string json = "{\"bones\":[";
    for (const BoneDef& b : bones) {
        json += std::string(&b == bones ? "" : ",") + "{\"name\":\"" + b.name + "\"";
        if (b.parent) json += ",\"parent\":\"" + std::string(b.parent) + "\"";
        json += ",\"x\":" + std::to_string(b.x) + ",\"y\":" + std::to_string(b.y) + "}";
    }
    json += "],\"slots\":[],\"skins\":{\"default\":{}},\"animations\":{\"loop\":{\"duration\":1,\"bones\":{";
    const float shape[] = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};  // five keys a quarter second apart
    for (const BoneDef& b : bones) {
        json += std::string(&b == bones ? "" : ",") + "\"" + b.name + "\":{\"rotate\":[";
        for (int k = 0; k < 5; ++k)
            json += std::string(k ? "," : "") + "{\"time\":" + std::to_string(k * 0.25f) +
                    ",\"angle\":" + std::to_string(shape[k] * b.swing) + "}";
        json += "]}";
    }
    json += "}}}}";
    return gb::SkeletonData::Parse("arena-rig.json", json);
}

struct Result {
    double msPerFrame = 0.0;
    int enters = 0;
    double checksum = 0.0;
    size_t allocations = 0;
    size_t steadyAllocations = 0;
};

Result RunArena(int n, const std::shared_ptr<const gb::SkeletonData>& rig) {
    gb::Engine engine;
    gb::PhysicsWorld world;
    engine.AddSystem(&world, 0);
    gb::SkeletonSystem skeletons(&engine);
    gb::Time::SetFixedDeltaTime(kFrameSeconds);
    gb::WorldGravity() = {0.0f, -9.81f};
    gb::Scene& scene = engine.scene();

    // Bodies only stand on the ground; attack boxes only meet the hero's trigger.
    const int ground = gb::Layers::NameToLayer("Ground");
    const int player = gb::Layers::NameToLayer("Player");
    const int enemy = gb::Layers::NameToLayer("Enemy");
    const int enemyAttack = gb::Layers::NameToLayer("EnemyAttack");
    const int heroTriggerLayer = gb::Layers::NameToLayer("Trigger");
    gb::PhysicsWorld::ResetCollisionMatrix();
    for (int layer = 0; layer < gb::Layers::kCount; ++layer) {
        if (layer != ground) {
            gb::PhysicsWorld::IgnoreLayerCollision(enemy, layer);
            gb::PhysicsWorld::IgnoreLayerCollision(player, layer);
        }
        if (layer != heroTriggerLayer) gb::PhysicsWorld::IgnoreLayerCollision(enemyAttack, layer);
    }

    gb::GameObject* floor = scene.CreateObject("ground");
    floor->layer = ground;
    floor->tag = "Land";
    floor->transform().localPosition = {0.0f, -0.5f, 0.0f};
    floor->AddComponent<gb::BoxCollider>(gb::BoxColliderDef{.size = {kGroundWidth, 1.0f}});

    gb::GameObject* hero = scene.CreateObject("hero");
    hero->layer = player;
    hero->tag = "Player";
    hero->transform().localPosition = {0.0f, kHeroBox.y * 0.5f, 0.0f};
    hero->AddComponent<gb::Body>(gb::BodyDef{.fixedRotation = true});
    hero->AddComponent<gb::BoxCollider>(gb::BoxColliderDef{.size = kHeroBox});
    gb::GameObject* heroTrigger = scene.CreateObject("heroTrigger", &hero->transform());
    heroTrigger->layer = heroTriggerLayer;
    heroTrigger->AddComponent<gb::BoxCollider>(gb::BoxColliderDef{.size = kHeroTrigger, .isTrigger = true});
    auto* counter = heroTrigger->AddComponent<HeroTrigger>();

    std::vector<const gb::Bone*> heads;
    std::vector<const gb::Transform*> enemyTransforms;
    for (int i = 0; i < n; ++i) {
        const float x = -kSpreadX + 2.0f * kSpreadX * float(i) / float(n - 1);
        gb::GameObject* e = scene.CreateObject("enemy", nullptr, false);
        e->layer = enemy;
        e->tag = "Enemy";
        e->transform().localPosition = {x, kEnemyBox.y * 0.5f, 0.0f};
        // Enemies right of the hero turn to face left; the attack box turns with them.
        if (x > 0.0f) e->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        auto* body = e->AddComponent<gb::Body>(gb::BodyDef{.fixedRotation = true, .mass = 1.0f});
        e->AddComponent<gb::BoxCollider>(gb::BoxColliderDef{.size = kEnemyBox, .friction = 0.0f});
        gb::GameObject* attack = scene.CreateObject("attack", &e->transform());
        attack->layer = enemyAttack;
        attack->tag = "AttackEnemy";
        auto* attackBox = attack->AddComponent<gb::BoxCollider>(gb::BoxColliderDef{
            .size = kEnemyTrigger, .offset = {(kEnemyBox.x + kEnemyTrigger.x) * 0.5f, 0.0f}, .isTrigger = true});
        attackBox->SetEnabled(false);
        e->AddComponent<ArenaEnemy>(body, attackBox, &hero->transform());
        auto* skeleton = e->AddComponent<gb::SkeletonAnimation>(rig);
        e->SetActive(true);
        skeleton->SetAnimation(0, "loop", true);
        skeleton->Advance(kPhaseStep * float(i));
        heads.push_back(skeleton->skeleton()->FindBone("head"));
        enemyTransforms.push_back(&e->transform());
    }
    world.Reserve(2 * n + 3);  // every attack box is on at some point
    world.SyncTransforms();    // build every shape before the clock starts

    Result result;
    const size_t before = gb::bench::g_allocations;
    size_t settled = before;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame == kSettleFrames) settled = gb::bench::g_allocations;
        engine.Step(kFrameSeconds);
        for (int i = 0; i < n; ++i)
            result.checksum += enemyTransforms[i]->TransformPoint(glm::vec3(heads[i]->worldX, heads[i]->worldY, 0.0f)).x;
    }
    const auto end = std::chrono::steady_clock::now();
    result.allocations = gb::bench::g_allocations - before;
    result.steadyAllocations = gb::bench::g_allocations - settled;
    result.msPerFrame = std::chrono::duration<double, std::milli>(end - start).count() / kFrames;
    result.enters = counter->enters;
    return result;
}

}  // namespace

int main() {
    const auto rig = MakeRig();
    if (!rig) return 1;
    std::printf("%6s %12s %10s %16s %8s %14s\n", "N", "ms/frame", "enters", "checksum", "allocs", "allocs>1s");
    for (int n : {10, 50, 100, 200, 400}) {
        Result runs[kRuns];
        for (Result& r : runs) r = RunArena(n, rig);
        // The scenario is deterministic: every run must count the same.
        for (const Result& r : runs)
            if (r.enters != runs[0].enters || r.checksum != runs[0].checksum) {
                std::fprintf(stderr, "N=%d: runs disagree (%d vs %d enters)\n", n, r.enters, runs[0].enters);
                return 1;
            }
        double ms[kRuns];
        size_t allocs = 0, steady = 0;
        for (int i = 0; i < kRuns; ++i) {
            ms[i] = runs[i].msPerFrame;
            allocs = std::max(allocs, runs[i].allocations);
            steady = std::max(steady, runs[i].steadyAllocations);
        }
        std::sort(ms, ms + kRuns);
        std::printf("%6d %12.4f %10d %16.4f %8zu %14zu\n", n, ms[kRuns / 2], runs[0].enters, runs[0].checksum, allocs,
                    steady);
    }
    return 0;
}
