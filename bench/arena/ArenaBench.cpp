// The arena: N enemies walk to a hero who never moves, stop in reach and
// pulse their attack triggers, each with a 12-bone animated skeleton. Prints
// the cost per frame of physics, behaviours and skeletons (median of five
// runs of 3000 frames at 1/60 s by default, no drawing), the trigger enters counted
// between enemy attack boxes and the hero's trigger, a checksum of the
// skeletons' head positions, and the heap allocations made inside the
// measured frames (all of them, and after the first second), whether made
// with operator new or malloc. The bones, keys, bodies, triggers and rules
// are those of the peer-engine project that bench/arena/compare.sh runs
// beside it.
//
//     build/bench_arena [--n N,N,...] [--runs R] [--frames F] [--sleep on|off] [--fair] [--ccd on|off] [--floor] [--lines] [--trace K]
//
// --sleep off keeps every body awake, as the peer engine's project does;
// --fair is the same, the mode to compare with. --ccd off turns continuous
// collision off, as the peer's bodies have it (the game keeps it on). --lines also writes one
// "ARENA N=… ms_per_frame=…" line per run on stderr. --trace K prints the K
// call stacks that allocated most after the first second of the first run.
//
// --floor runs the same bodies, triggers and rules on a bare Box2D world with
// nothing of the engine around it: no components, no transforms, no
// notifications, no skeletons; the attack boxes stay in the world and count an
// enter when they switch on over the hero. It is what the physics library
// alone costs for this scene, the floor under any engine built on it.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "common/AllocationCounter.h"
#include "common/AllocationTracer.h"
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

/// The 12-bone rig of the peer engine's project, in world units with y up:
/// one looping 1 s animation turns bone b through five linear keys of
/// (6 + 2b) degrees times (0.2, 1, -0.4, -1, 0.2).
std::shared_ptr<const gb::SkeletonData> MakeRig() {
    struct BoneDef {
        const char* name;
        const char* parent;
        float x, y;
    };
    const BoneDef bones[] = {
        {"root", nullptr, 0.0f, 0.0f},   {"hip", "root", 0.0f, -0.1f},    {"spine", "hip", 0.0f, 0.2f},
        {"chest", "spine", 0.0f, 0.2f},  {"neck", "chest", 0.0f, 0.2f},   {"head", "neck", 0.0f, 0.12f},
        {"armL1", "chest", -0.16f, 0.0f}, {"armL2", "armL1", 0.0f, -0.22f}, {"armR1", "chest", 0.16f, 0.0f},
        {"armR2", "armR1", 0.0f, -0.22f}, {"legL", "hip", -0.1f, -0.08f},   {"legR", "hip", 0.1f, -0.08f},
    };
    std::string json = "{\"bones\":[";
    for (const BoneDef& b : bones) {
        json += std::string(&b == bones ? "" : ",") + "{\"name\":\"" + b.name + "\"";
        if (b.parent) json += ",\"parent\":\"" + std::string(b.parent) + "\"";
        json += ",\"x\":" + std::to_string(b.x) + ",\"y\":" + std::to_string(b.y) + "}";
    }
    json += "],\"slots\":[],\"skins\":{\"default\":{}},\"animations\":{\"loop\":{\"duration\":1,\"bones\":{";
    const float shape[] = {0.2f, 1.0f, -0.4f, -1.0f, 0.2f};  // five keys a quarter second apart
    for (int bone = 0; bone < 12; ++bone) {
        // The peer's y axis points down, so its clockwise turn is ours counter-clockwise.
        const float amplitude = -(6.0f + 2.0f * float(bone));
        json += std::string(bone ? "," : "") + "\"" + bones[bone].name + "\":{\"rotate\":[";
        for (int k = 0; k < 5; ++k)
            json += std::string(k ? "," : "") + "{\"time\":" + std::to_string(k * 0.25f) +
                    ",\"angle\":" + std::to_string(shape[k] * amplitude) + "}";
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

Result RunArena(int n, const std::shared_ptr<const gb::SkeletonData>& rig, int frames, const gb::PhysicsWorldDef& def,
                gb::bench::AllocationTracer* tracer) {
    gb::Engine engine;
    gb::PhysicsWorld world(def);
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
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == kSettleFrames) {
            settled = gb::bench::g_allocations;
            if (tracer) tracer->Record(true);
        }
        engine.Step(kFrameSeconds);
        for (int i = 0; i < n; ++i)
            result.checksum += enemyTransforms[i]->TransformPoint(glm::vec3(heads[i]->worldX, heads[i]->worldY, 0.0f)).x;
    }
    const auto end = std::chrono::steady_clock::now();
    if (tracer) tracer->Record(false);
    result.allocations = gb::bench::g_allocations - before;
    result.steadyAllocations = gb::bench::g_allocations - settled;
    result.msPerFrame = std::chrono::duration<double, std::milli>(end - start).count() / frames;
    result.enters = counter->enters;
    return result;
}

/// The scenario on a bare Box2D world, stepped as the engine steps it (same
/// solver iterations, continuous collision and sleep settings), the rules
/// written as plainly as they go. The checksum adds the enemies' x instead of
/// a head bone's: there are no skeletons here.
Result RunFloor(int n, int frames, const gb::PhysicsWorldDef& def) {
    b2World world(b2Vec2(0.0f, -9.81f));
    world.SetAllowSleeping(def.allowSleep);
    world.SetContinuousPhysics(def.continuous);

    // Category bits: the library's own filter keeps bodies to the ground and
    // attack boxes to the hero's trigger.
    constexpr uint16 kGroundBit = 1, kBodyBit = 2, kHeroTriggerBit = 4, kAttackBit = 8;
    auto box = [](b2Body* body, glm::vec2 size, glm::vec2 offset, uint16 category, uint16 mask, bool sensor,
                  float friction) {
        b2PolygonShape shape;
        shape.SetAsBox(size.x * 0.5f, size.y * 0.5f, b2Vec2(offset.x, offset.y), 0.0f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.isSensor = sensor;
        fd.friction = friction;
        fd.density = 1.0f;
        fd.filter.categoryBits = category;
        fd.filter.maskBits = mask;
        return body->CreateFixture(&fd);
    };
    auto body = [&world](b2BodyType type, glm::vec2 at) {
        b2BodyDef bd;
        bd.type = type;
        bd.position.Set(at.x, at.y);
        bd.fixedRotation = true;
        return world.CreateBody(&bd);
    };
    auto unitMass = [](b2Body* b) {
        b2MassData m;
        b->GetMassData(&m);
        m.center.SetZero();
        m.mass = 1.0f;
        m.I = 0.0f;
        b->SetMassData(&m);
    };

    box(body(b2_staticBody, {0.0f, -0.5f}), {kGroundWidth, 1.0f}, {0.0f, 0.0f}, kGroundBit, kBodyBit, false, 0.2f);
    b2Body* hero = body(b2_dynamicBody, {0.0f, kHeroBox.y * 0.5f});
    box(hero, kHeroBox, {0.0f, 0.0f}, kBodyBit, kGroundBit, false, 0.2f);
    b2Fixture* heroTrigger = box(hero, kHeroTrigger, {0.0f, 0.0f}, kHeroTriggerBit, kAttackBit, true, 0.2f);
    unitMass(hero);

    struct Enemy {
        b2Body* body;
        b2Fixture* attack;
        bool on = false;
        float timer = 0.0f;
    };
    std::vector<Enemy> enemies;
    enemies.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float x = -kSpreadX + 2.0f * kSpreadX * float(i) / float(n - 1);
        b2Body* b = body(b2_dynamicBody, {x, kEnemyBox.y * 0.5f});
        box(b, kEnemyBox, {0.0f, 0.0f}, kBodyBit, kGroundBit, false, 0.0f);
        const float side = x > 0.0f ? -1.0f : 1.0f;  // the attack box faces the hero
        b2Fixture* attack = box(b, kEnemyTrigger, {side * (kEnemyBox.x + kEnemyTrigger.x) * 0.5f, 0.0f}, kAttackBit,
                                kHeroTriggerBit, true, 0.2f);
        unitMass(b);
        enemies.push_back({b, attack});
    }
    // Whether an attack box overlaps the hero's trigger, from the sensor contacts.
    auto overlapsHero = [heroTrigger](const Enemy& e) {
        for (const b2ContactEdge* c = e.body->GetContactList(); c; c = c->next) {
            const b2Contact* contact = c->contact;
            if (!contact->IsTouching()) continue;
            const b2Fixture* a = contact->GetFixtureA();
            const b2Fixture* o = contact->GetFixtureB();
            if ((a == e.attack && o == heroTrigger) || (o == e.attack && a == heroTrigger)) return true;
        }
        return false;
    };
    world.Step(0.0f, 1, 1);  // the first contacts, before the clock starts

    Result result;
    const size_t before = gb::bench::g_allocations;
    size_t settled = before;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == kSettleFrames) settled = gb::bench::g_allocations;
        const float heroX = hero->GetPosition().x;
        for (Enemy& e : enemies) {
            const float dx = heroX - e.body->GetPosition().x;
            b2Vec2 v = e.body->GetLinearVelocity();
            bool on = false;
            if (std::fabs(dx) > kReach) {
                v.x = dx > 0.0f ? kWalkSpeed : -kWalkSpeed;
            } else {
                v.x = 0.0f;
                on = std::fmod(e.timer, kAttackCycle) < kAttackOn;
                e.timer += kFrameSeconds;
            }
            e.body->SetLinearVelocity(v);
            e.on = on && (e.on || (overlapsHero(e) && ++result.enters > 0));
        }
        world.Step(kFrameSeconds, def.velocityIterations, def.positionIterations);
        for (const Enemy& e : enemies) result.checksum += e.body->GetPosition().x;
    }
    const auto end = std::chrono::steady_clock::now();
    result.allocations = gb::bench::g_allocations - before;
    result.steadyAllocations = gb::bench::g_allocations - settled;
    result.msPerFrame = std::chrono::duration<double, std::milli>(end - start).count() / frames;
    return result;
}

struct Options {
    std::vector<int> ns = {10, 50, 100, 200, 400};
    int runs = 5;
    int frames = 3000;
    bool sleep = true;
    bool ccd = true;
    bool floor = false;  // the bare physics library, no engine
    bool lines = false;  // one "ARENA N=…" line per run, for scripts
    int trace = 0;       // allocation stacks to print
};

bool ParseList(const std::string& text, std::vector<int>* out) {
    out->clear();
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(start, end - start);
        char* stop = nullptr;
        const long v = std::strtol(part.c_str(), &stop, 10);
        if (part.empty() || *stop != '\0' || v < 2 || v > 100000) return false;
        out->push_back(static_cast<int>(v));
        start = end + 1;
    }
    return !out->empty();
}

bool ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fair") {
            o->sleep = false;
            continue;
        }
        if (a == "--floor") {
            o->floor = true;
            continue;
        }
        if (a == "--lines") {
            o->lines = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--n") {
            if (!ParseList(v, &o->ns)) return false;
        } else if (a == "--runs") {
            o->runs = std::atoi(v.c_str());
        } else if (a == "--trace") {
            o->trace = std::atoi(v.c_str());
        } else if (a == "--frames") {
            o->frames = std::atoi(v.c_str());
        } else if (a == "--ccd") {
            if (v != "on" && v != "off") return false;
            o->ccd = v == "on";
        } else if (a == "--sleep") {
            if (v != "on" && v != "off") return false;
            o->sleep = v == "on";
        } else {
            return false;
        }
    }
    return o->runs >= 1 && o->runs <= 1000 && o->frames >= 2 * kSettleFrames;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!ParseOptions(argc, argv, &opt)) {
        std::fprintf(stderr, "usage: bench_arena [--n N,N,...] [--runs R] [--frames F] [--sleep on|off] [--fair] [--ccd on|off] [--floor] [--lines] [--trace K]\n");
        return 2;
    }
    const auto rig = MakeRig();
    if (!rig) return 1;
    std::printf("%d frames at 1/60 s, body sleep %s, continuous collision %s, median of %d runs%s\n", opt.frames,
                opt.sleep ? "on" : "off", opt.ccd ? "on" : "off", opt.runs, opt.floor ? ", bare Box2D (no engine, no skeletons)" : "");
    std::printf("%6s %12s %12s %10s %16s %8s %14s\n", "N", "ms/frame", "us/enemy", "enters", "checksum", "allocs",
                "allocs>1s");
    std::fflush(stdout);
    for (int n : opt.ns) {
        std::vector<Result> runs(static_cast<size_t>(opt.runs));
        std::unique_ptr<gb::bench::AllocationTracer> tracer;
        if (opt.trace > 0) tracer = std::make_unique<gb::bench::AllocationTracer>();
        for (Result& r : runs) {
            const gb::PhysicsWorldDef def{.allowSleep = opt.sleep, .continuous = opt.ccd};
            r = opt.floor ? RunFloor(n, opt.frames, def)
                          : RunArena(n, rig, opt.frames, def, &r == &runs[0] ? tracer.get() : nullptr);
            if (opt.lines)
                std::fprintf(stderr, "ARENA N=%d sleep=%s ccd=%s%s ms_per_frame=%.5f events=%d checksum=%.6f allocs=%zu steady_allocs=%zu\n",
                             n, opt.sleep ? "on" : "off", opt.ccd ? "on" : "off", opt.floor ? " floor=1" : "", r.msPerFrame, r.enters, r.checksum, r.allocations,
                             r.steadyAllocations);
        }
        // The scenario is deterministic: every run must count the same.
        for (const Result& r : runs)
            if (r.enters != runs[0].enters || r.checksum != runs[0].checksum) {
                std::fprintf(stderr, "N=%d: runs disagree (%d vs %d enters)\n", n, r.enters, runs[0].enters);
                return 1;
            }
        std::vector<double> ms;
        size_t allocs = 0, steady = 0;
        for (const Result& r : runs) {
            ms.push_back(r.msPerFrame);
            allocs = std::max(allocs, r.allocations);
            steady = std::max(steady, r.steadyAllocations);
        }
        std::sort(ms.begin(), ms.end());
        const double median = ms[ms.size() / 2];
        std::printf("%6d %12.4f %12.3f %10d %16.4f %8zu %14zu\n", n, median, 1000.0 * median / n, runs[0].enters,
                    runs[0].checksum, allocs, steady);
        if (tracer) tracer->Print(static_cast<size_t>(opt.trace));
        std::fflush(stdout);
    }
    return 0;
}
