/*
 * Exercises particle systems from emission to drawing, and the reading of their presets from JSON.
 * The fixture tests build a definition in code, let the system emit when its object is activated,
 * then advance it with whole engine frames or with a direct Simulate call and inspect the
 * particles. The preset tests work on files or literal text and look at the parsed definition and
 * the reported problems. Random numbers, the time scale, the preset folder with its cache and the
 * log's problem count are shared beyond a single system, so tests seed, restore or take a baseline
 * of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/particles/ParticlePresets.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/system/Random.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "support/TempFolder.h"

using namespace gb;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The cap of 200 lies above what these tests emit, so it matters only where a test lowers it.
ParticleSystemDef Burst(float count, ParticleRange lifetime, float duration = 0.5f) {
    ParticleSystemDef d;
    d.name = "test";
    d.duration = duration;
    d.burstCount = ParticleRange(count);
    d.startLifetime = lifetime;
    d.maxParticles = 200;
    return d;
}

// The generator is declared before the engine, so it is constructed first and destroyed last.
// Systems are never handed it, yet reseeding it changes what they emit.
struct ParticleWorld : ::testing::Test {
    Random random{7};
    Engine engine;

    // The object starts inactive so that its position and component are in place before SetActive
    // lets the burst fire. A pose changed after this call comes too late for that first burst.
    ParticleSystem* Make(const ParticleSystemDef& def, glm::vec3 at = {0, 0, 0}) {
        GameObject* object = engine.scene().CreateObject("fx", nullptr, false);
        object->transform().localPosition = at;
        ParticleSystem* system = object->AddComponent<ParticleSystem>(def);
        object->SetActive(true);
        return system;
    }
    // Rounds up to whole frames so the run does not stop short: 0.51 s is 30.6 frames and steps
    // 31.
    void StepSeconds(float seconds) { engine.StepFrames(static_cast<int>(std::ceil(seconds / kFrame)), kFrame); }
};

}  // namespace

TEST_F(ParticleWorld, BurstFiresOnEnableWithLifetimesInRangeAndDiesOut) {
    struct Case {
        ParticleRange burst;
        ParticleRange lifetime;
        float rate;
    } cases[] = {
        {{12.0f}, {0.3f}, 0.0f},
        {{5.0f, 9.0f}, {0.2f, 0.6f}, 0.0f},
        {{3.0f}, {0.1f, 0.4f}, 40.0f},
    };
    for (const Case& c : cases) {
        ParticleSystemDef def = Burst(0.0f, c.lifetime, 0.5f);
        def.burstCount = c.burst;
        def.rateOverTime = c.rate;
        ParticleSystem* system = Make(def);
        ASSERT_TRUE(system->isPlaying());
        // No frame has run yet, so these particles come from the enabling itself. In the third
        // case the rate of 40 per second has had no time to add to the burst of 3.
        EXPECT_GE(system->particleCount(), static_cast<int>(c.burst.min));
        EXPECT_LE(system->particleCount(), static_cast<int>(c.burst.max));
        for (int i = 0; i < system->particleCount(); ++i) {
            EXPECT_GE(system->particle(i).lifetime, c.lifetime.min);
            EXPECT_LE(system->particle(i).lifetime, c.lifetime.max);
        }
        StepSeconds(def.duration * 0.5f);
        EXPECT_TRUE(system->isPlaying());
        // A particle emitted at the very end may still live its full lifetime. In the third case
        // that is 0.5 + 0.4 = 0.9 s after the start, and the extra frame absorbs rounding.
        StepSeconds(def.duration * 0.5f + def.maxLifetime() + kFrame);
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_FALSE(system->isPlaying());
    }
}

TEST_F(ParticleWorld, RateCapAndLoopBursts) {
    ParticleSystemDef rate = Burst(0.0f, {5.0f}, 1.0f);
    rate.rateOverTime = 30.0f;
    ParticleSystem* streaming = Make(rate);
    StepSeconds(1.0f + kFrame);  // past the end, whatever the rounding of the frame sum
    // 30 per second over a duration of 1 s gives 30, and with lifetimes of 5 s none has died yet.
    // The tolerance of 1 allows for rounding in the frame sum.
    EXPECT_NEAR(streaming->particleCount(), 30, 1);
    EXPECT_FALSE(streaming->isEmitting());

    ParticleSystemDef capped = Burst(50.0f, {1.0f});
    capped.maxParticles = 10;
    EXPECT_EQ(Make(capped)->particleCount(), 10);

    // One long step crosses four loop ends: each fires the burst again.
    ParticleSystemDef looping = Burst(2.0f, {10.0f}, 0.5f);
    looping.looping = true;
    ParticleSystem* loop = Make(looping);
    // The ends lie at 0.5, 1.0, 1.5 and 2.0 s, so 2 particles from enabling plus 4 × 2 make 10,
    // all alive thanks to the 10 s lifetime. Stopping at 2.05 keeps the last end clear of
    // rounding.
    loop->Simulate(2.05f);
    EXPECT_EQ(loop->particleCount(), 10);
    EXPECT_TRUE(loop->isEmitting());
}

TEST_F(ParticleWorld, PlayStopClear) {
    ParticleSystemDef def = Burst(4.0f, {1.0f}, 0.5f);
    def.playOnEnable = false;
    ParticleSystem* system = Make(def);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);

    system->Play();
    EXPECT_EQ(system->particleCount(), 4);
    system->Play();  // already emitting: no second burst
    EXPECT_EQ(system->particleCount(), 4);

    system->Stop();
    // Emitting and playing are separate states: a stopped system still counts as playing while
    // particles live.
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());  // the burst plays out
    system->Clear();
    EXPECT_FALSE(system->isPlaying());

    // Disabling drops everything, so a pooled effect starts clean.
    system->Play();
    system->gameObject().SetActive(false);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
}

TEST_F(ParticleWorld, PausedTimeFreezesParticles) {
    ParticleSystem* system = Make(Burst(5.0f, {0.2f}));
    Time::SetTimeScale(0.0f);
    // One second is five times the lifetime, so the burst would be long gone if particles ignored
    // the time scale.
    StepSeconds(1.0f);
    EXPECT_EQ(system->particleCount(), 5);
    // The scale is static and not tied to this fixture's engine, so it also has to be back at 1
    // for whatever runs next.
    Time::SetTimeScale(1.0f);
    StepSeconds(0.25f);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(ParticleWorld, SameSeedSameParticles) {
    ParticleSystemDef def = Burst(8.0f, {0.3f, 0.9f});
    def.startSpeed = ParticleRange(1.0f, 4.0f);
    def.emitShape = ParticleEmitShape::Cone;
    def.angle = 60.0f;
    def.rateOverTime = 20.0f;
    auto run = [&](uint64_t seed) {
        // Seeding comes before Make because the burst draws its random values as soon as the
        // object is activated.
        random.Seed(seed);
        ParticleSystem* system = Make(def);
        StepSeconds(0.3f);
        std::vector<glm::vec2> out;
        for (int i = 0; i < system->particleCount(); ++i) out.push_back(system->particle(i).position);
        // After 0.3 s of its 0.5 s duration the system is still emitting. Left active, it would
        // draw from the same generator during the next run and spoil the comparison.
        system->gameObject().SetActive(false);
        return out;
    };
    const auto a = run(99), b = run(99), c = run(100);
    // Two empty runs would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleWorld, EmissionShapesFollowTheEmitterPose) {
    // A cone with no spread flies along its axis; turning the emitter about
    // the vertical axis (the hero's facing) mirrors that axis.
    ParticleSystemDef cone = Burst(6.0f, {1.0f});
    cone.emitShape = ParticleEmitShape::Cone;
    cone.direction = 0.0f;
    cone.angle = 0.0f;
    cone.startSpeed = ParticleRange(2.0f);
    ParticleSystem* facing = Make(cone, {1, 1, 0});
    ParticleSystem* turned = Make(cone, {1, 1, 0});
    turned->transform().localRotation = Transform::Euler({0, 180, 0});
    // The first burst left with the unturned pose when Make activated the object, so it is dropped
    // and fired again. Half a turn about y takes the axis (1, 0) to (-1, 0).
    turned->Clear();
    turned->Stop();
    turned->Play();
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(facing->particle(i).velocity.x, 2.0f, 1e-4f);
        EXPECT_NEAR(facing->particle(i).velocity.y, 0.0f, 1e-4f);
        EXPECT_NEAR(turned->particle(i).velocity.x, -2.0f, 1e-4f);
    }

    // The rim of a circle scales with the object (a boss's blood is bigger).
    ParticleSystemDef rim = Burst(10.0f, {1.0f});
    rim.emitShape = ParticleEmitShape::Circle;
    rim.radius = 1.0f;
    rim.emitFromEdge = true;
    // Built by hand because Make sets no scale, and the scale must be in place before activation
    // emits the burst.
    GameObject* big = engine.scene().CreateObject("big", nullptr, false);
    big->transform().localPosition = {3, 0, 0};
    big->transform().localScale = glm::vec3(2.0f);
    ParticleSystem* scaled = big->AddComponent<ParticleSystem>(rim);
    big->SetActive(true);
    for (int i = 0; i < 10; ++i) {
        const glm::vec2 offset = scaled->particle(i).position - glm::vec2(3, 0);
        // Emission from the edge puts each particle exactly on the rim, at radius 1 × scale 2 = 2,
        // not somewhere inside it.
        EXPECT_NEAR(std::sqrt(offset.x * offset.x + offset.y * offset.y), 2.0f, 1e-4f);
    }
}

TEST_F(ParticleWorld, GravityDragAndSimulationSpace) {
    ParticleSystemDef def = Burst(1.0f, {5.0f}, 2.0f);
    def.startSpeed = ParticleRange(0.0f);
    def.gravityModifier = 0.5f;
    ParticleSystem* falling = Make(def);
    falling->Simulate(1.0f);
    // Starting from rest, one second of half gravity leaves half the gravity value as speed:
    // -4.905 for a gravity of -9.81.
    EXPECT_NEAR(falling->particle(0).velocity.y, WorldGravity().y * 0.5f, 1e-4f);

    ParticleSystemDef slowed = Burst(1.0f, {5.0f}, 2.0f);
    slowed.emitShape = ParticleEmitShape::Cone;
    slowed.angle = 0.0f;
    slowed.startSpeed = ParticleRange(4.0f);
    slowed.drag = 2.0f;
    ParticleSystem* dragged = Make(slowed);
    dragged->Simulate(0.5f);
    // Drag decays exponentially: 4 × exp(-2 × 0.5) is about 1.47. A single linear step would give
    // 4 × (1 - 2 × 0.5) = 0 instead.
    EXPECT_NEAR(dragged->particle(0).velocity.y, 4.0f * std::exp(-1.0f), 1e-3f);

    // World particles stay behind when the emitter moves; local ones go along.
    ParticleSystemDef still = Burst(1.0f, {5.0f});
    still.startSpeed = ParticleRange(0.0f);
    ParticleSystem* world = Make(still);
    still.space = ParticleSpace::Local;
    ParticleSystem* local = Make(still);
    world->transform().localPosition = {5, 2, 0};
    local->transform().localPosition = {5, 2, 0};
    // No frame runs between the move and these reads, so the local particle's world position has
    // to follow from the emitter's pose at the time of the call.
    EXPECT_EQ(world->ParticleWorldPosition(0), glm::vec2(0, 0));
    EXPECT_EQ(local->ParticleWorldPosition(0), glm::vec2(5, 2));
}

TEST_F(ParticleWorld, EveryShapeDrawsWholeTrianglesUnlessTheRendererIsOff) {
    const ParticleShape shapes[] = {ParticleShape::Circle, ParticleShape::Glow,   ParticleShape::Spark,
                                    ParticleShape::Square, ParticleShape::Star, ParticleShape::Ring};
    for (ParticleShape shape : shapes) {
        ParticleSystemDef def = Burst(3.0f, {1.0f});
        def.shape = shape;
        def.space = ParticleSpace::Local;
        ParticleSystem* system = Make(def);
        Renderer renderer;
        renderer.Begin();
        // The log's count goes on across shapes and tests, so only a rise during this draw counts
        // against the shape.
        const int problems = Log::ProblemCount();
        system->AppendGeometry(renderer);
        // Three particles share one command, so a system is not drawn particle by particle.
        EXPECT_EQ(renderer.commandCount(), 1) << static_cast<int>(shape);
        EXPECT_EQ(Log::ProblemCount(), problems) << Log::LastProblem();

        system->SetRendererEnabled(false);
        // Begin starts the count afresh; without it the command of the first draw would still be
        // there.
        renderer.Begin();
        system->AppendGeometry(renderer);
        EXPECT_EQ(renderer.commandCount(), 0);
    }
}

TEST(ParticlePresets, ShippedPresetsReadCleanlyAndPlayOutWithinTheirDuration) {
    ParticlePresets::SetDirectory(GB_ASSETS_DIR "/particles");
    const auto names = ParticlePresets::Names();
    for (const char* wanted : {"hitSpark", "hitFlash", "bloodBurst", "explosionFire", "explosionSmoke", "coinSparkle",
                               "itemDropGlow", "iceShards", "dustPuff", "levelUpSparkles"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;

    Random random(3);
    Engine engine;
    for (const std::string& name : names) {
        ParticleSystemDef def;
        std::vector<std::string> problems;
        // Loads the file directly instead of going through Get, whose fallback would stand in for
        // a missing preset.
        ASSERT_TRUE(ParticlePresets::LoadFile(ParticlePresets::Directory() + "/" + name + ".json", &def, &problems));
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << name << ": " << problems.front();
        EXPECT_EQ(def.name, name);
        // A looping effect has no end to outlive.
        if (def.looping) continue;
        // Effects are recycled after their duration: a one-shot must be gone by then.
        GameObject* object = engine.scene().CreateObject(name);
        ParticleSystem* system = object->AddComponent<ParticleSystem>(def);
        // The object is already active, so adding the component starts the effect. A one-shot
        // preset must therefore emit something at time zero.
        EXPECT_GT(system->particleCount(), 0) << name;
        system->Simulate(def.duration + 1e-3f);
        EXPECT_EQ(system->particleCount(), 0) << name << " outlives its duration";
    }
}

TEST(ParticlePresets, BadValuesAreReportedAndKeepTheirDefaults) {
    ParticleSystemDef def;
    std::vector<std::string> problems;
    ASSERT_TRUE(ParticlePresets::Parse("bad.json", R"({
        "duration": "long", "burstCount": [1, 2, 3], "shape": "blob", "blnd": "additive",
        "startColor": "#zzz", "colorOverLifetime": [{"time": 0}], "maxParticles": 999999,
        "startSpeed": [2, 3], "shape2": 1 })", &def, &problems));
    EXPECT_EQ(def.name, "bad");
    EXPECT_EQ(def.duration, ParticleSystemDef{}.duration);
    EXPECT_EQ(def.shape, ParticleShape::Circle);
    EXPECT_EQ(def.colorKeyCount, 1);
    // A number over the limit is clamped to it rather than replaced by the default.
    EXPECT_EQ(def.maxParticles, ParticleSystemDef::kParticleLimit);
    EXPECT_EQ(def.startSpeed.max, 3.0f);  // good keys still read
    // Of the nine keys only startSpeed is good. The unknown names "blnd" and "shape2" count as
    // problems alongside the six unusable or excessive values.
    EXPECT_EQ(problems.size(), 8u);

    ParticleSystemDef untouched;
    untouched.duration = 7.0f;
    EXPECT_FALSE(ParticlePresets::Parse("x.json", "{not json", &untouched));
    // Well-formed JSON whose root is not an object is refused too, and like the broken text it
    // leaves the definition as it was.
    EXPECT_FALSE(ParticlePresets::Parse("x.json", "[1, 2]", &untouched));
    EXPECT_EQ(untouched.duration, 7.0f);
}

TEST(ParticlePresets, MissingPresetFallsBackOnceWithItsName) {
    gb::testing_support::TempFolder folder;
    ParticlePresets::SetDirectory(folder.path().string());
    // A cached entry of that name would be returned without touching the empty folder or the log.
    ParticlePresets::ClearCache();
    const int before = Log::ProblemCount();
    const ParticleSystemDef& missing = ParticlePresets::Get("nothingHere");
    EXPECT_EQ(missing.name, "nothingHere");
    EXPECT_EQ(missing.burstCount.min, ParticlePresets::Fallback().burstCount.min);
    ParticlePresets::Get("nothingHere");
    // The second Get must be answered without another report, so the count rises by one, not two.
    EXPECT_EQ(Log::ProblemCount(), before + 1);
    // Drops the remembered fallback and leaves the temporary folder, so later tests read the
    // shipped presets again.
    ParticlePresets::ClearCache();
    ParticlePresets::SetDirectory(GB_ASSETS_DIR "/particles");
}
