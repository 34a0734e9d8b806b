/*
 * Checks how long pooled effects stay alive and what they keep when the pool hands them out again.
 * Most tests register a template, spawn it through the engine's pool and step frames until the
 * root turns inactive, which is the sign that it went back; the frames counted are its life. A
 * later spawn of the same template gets the same object, so values its components stored in the
 * first life are still there and are checked too. The last test needs no pool: it covers a
 * component that copies a skeleton's scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/animation/SkeletonTestRig.h"
#include "world/EffectRecycle.h"
#include "world/ParicleReset.h"
#include "world/ParticleControl.h"
#include "world/ScaleAnimation.h"

using namespace gb;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The rig's "swing" plays for 0.5 s, "blink" for 2 s.
constexpr float kSwing = 0.5f;

// Particles live 0.2 s, but the tests expect an effect's life to be the duration alone:
// Sparks(0.4f) gives 0.4 s, not 0.6 s.
ParticleSystemDef Sparks(float duration) {
    ParticleSystemDef d;
    d.duration = duration;
    d.burstCount = ParticleRange(4.0f);
    d.startLifetime = ParticleRange(0.2f);
    return d;
}

struct EffectWorld : ::testing::Test {
    Random random{5};
    Engine engine;
    // Takes the engine's address, so it must stay declared below engine: members are built in this
    // order and destroyed in reverse, which lets the system go before the engine does.
    SkeletonSystem skeletons{&engine};
    std::shared_ptr<const SkeletonData> rig = test::LoadRig();

    // An effect template: a root with whatever `fill` adds.
    const ObjectTemplate* Template(const std::string& name, std::function<void(GameObject&)> fill) {
        // The closure keeps its own copy of fill, because it can run after Template has returned,
        // when the pool needs an instance.
        return ObjectTemplate::Register("effectTest." + name, [fill](Scene& scene) {
            GameObject* root = ObjectTemplate::CreateRoot(scene, "effect");
            fill(*root);
            return root;
        });
    }
    GameObject* Spawn(const ObjectTemplate* t) { return engine.pool().Spawn(t, {1, 2, 0}); }
    // Rounds to the nearest frame: 0.7f / kFrame may come out just under 42, and truncating would
    // then lose a frame.
    void StepSeconds(float s) { engine.StepFrames(static_cast<int>(std::lround(s / kFrame)), kFrame); }
    // Seconds (to the frame) until `object` goes back to the pool.
    float LifeOf(GameObject* object, float limit = 10.0f) {
        int frames = 0;
        // The limit keeps an effect that stays active from hanging the test; the result is then
        // about 10 s, which fails the caller's comparison.
        while (object->activeSelf() && frames * kFrame < limit) {
            engine.Step(kFrame);
            ++frames;
        }
        return frames * kFrame;
    }
};

}  // namespace

// Sets 2 s against contents that are shorter (0.3 s particles, the 0.5 s swing) and longer (5 s
// particles), so neither a minimum nor a maximum of the two would pass.
TEST_F(EffectWorld, SetLifetimeWinsOverAnimationAndParticleDurations) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> fill;
    } cases[] = {
        {"shortParticles",
         [](GameObject& o) {
             o.AddComponent<ParticleSystem>(Sparks(0.3f));
             o.AddComponent<EffectRecycle>()->timeTemp = 2.0f;
         }},
        {"longParticles",
         [](GameObject& o) {
             o.AddComponent<ParticleSystem>(Sparks(5.0f));
             o.AddComponent<EffectRecycle>()->timeTemp = 2.0f;
         }},
        {"animation",
         [rig = rig](GameObject& o) {
             o.AddComponent<SkeletonAnimation>(rig);
             auto* e = o.AddComponent<EffectRecycle>();
             e->animationName = "swing";
             e->timeTemp = 2.0f;
         }},
        {"animationAndParticles",
         [rig = rig](GameObject& o) {
             o.AddComponent<SkeletonAnimation>(rig);
             o.AddComponent<ParticleSystem>(Sparks(0.4f));
             auto* e = o.AddComponent<EffectRecycle>();
             // "blink" itself lasts the same 2 s, so in this case it is the 0.4 s particles that
             // must not decide.
             e->animationName = "blink";
             e->timeTemp = 2.0f;
         }},
        {"particleControl",
         [](GameObject& o) {
             o.AddComponent<ParticleSystem>(Sparks(0.3f));
             o.AddComponent<ParticleControl>()->timeTemp = 2.0f;
         }},
    };
    for (const Case& c : cases) {
        const ObjectTemplate* t = Template(c.name, c.fill);
        // Rounds two and three run on the recycled instance, as the InstanceCount of 1 below
        // confirms, so the set lifetime has to survive recycling.
        for (int spawn = 0; spawn < 3; ++spawn) {
            GameObject* effect = Spawn(t);
            ASSERT_NE(effect, nullptr);
            EXPECT_NEAR(LifeOf(effect), 2.0f, 1.5f * kFrame) << c.name << " spawn " << spawn;
            EXPECT_EQ(engine.pool().ActiveCount(t), 0u);
        }
        EXPECT_EQ(engine.pool().InstanceCount(t), 1u) << c.name;
    }
}

TEST_F(EffectWorld, AnimatedEffectRestartsItsAnimationOnEverySpawn) {
    // Copies the shared_ptr into the closure rather than capturing the fixture, so the template
    // holds its own reference to the rig.
    const ObjectTemplate* t = Template("slash", [rig = rig](GameObject& o) {
        o.AddComponent<SkeletonAnimation>(rig);
        o.AddComponent<EffectRecycle>()->animationName = "swing";
    });
    GameObject* effect = Spawn(t);
    auto* animation = effect->GetComponent<SkeletonAnimation>();
    int starts = 0;
    // Added once, to the first instance's state. It hears the later spawns because the pool
    // returns that same object, which the loop asserts.
    animation->state()->AddStartListener([&](TrackEntry& entry) {
        if (entry.animationName() == "swing") ++starts;
    });

    for (int spawn = 0; spawn < 3; ++spawn) {
        // The first spawn was made above, to get at the animation state.
        if (spawn > 0) {
            ASSERT_EQ(Spawn(t), effect);
        }
        TrackEntry* entry = animation->state()->GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->animationName(), "swing");
        EXPECT_FALSE(entry->loop());
        // An exact zero is right here: no frame has been stepped since the spawn, so a leftover
        // time from the last life would show.
        EXPECT_EQ(entry->trackTime(), 0.0f);
        // No particles: it lives as long as its animation.
        EXPECT_NEAR(LifeOf(effect), kSwing, 1.5f * kFrame);
    }
    // timeTemp was left unset in the template; the measured length has been written back into it.
    EXPECT_EQ(effect->GetComponent<EffectRecycle>()->timeTemp, kSwing);
    // The first spawn's start may fire before the listener exists; the later ones are counted.
    EXPECT_GE(starts, 2);
}

TEST_F(EffectWorld, LifetimeIsMeasuredOnceAndReused) {
    for (bool control : {false, true}) {
        const ObjectTemplate* t = Template(control ? "control" : "recycle", [control](GameObject& o) {
            o.AddComponent<ParticleSystem>(Sparks(0.4f));
            if (control) o.AddComponent<ParticleControl>();
            else o.AddComponent<EffectRecycle>();
        });
        GameObject* effect = Spawn(t);
        EXPECT_NEAR(LifeOf(effect), 0.4f, 1.5f * kFrame);
        // Changes the source of the measurement between two lives. A fresh measurement would give
        // 3 s, so the 0.4 s below shows that the first result was kept.
        effect->GetComponent<ParticleSystem>()->SetDuration(3.0f);
        ASSERT_EQ(Spawn(t), effect);
        EXPECT_NEAR(LifeOf(effect), 0.4f, 1.5f * kFrame) << (control ? "ParticleControl" : "EffectRecycle");
    }
}

TEST_F(EffectWorld, ReturnsTheSpawnedRootAndWaitsWhileTimeIsFrozen) {
    // Particles on a child: the whole spawned effect goes back, not the child alone.
    const ObjectTemplate* nested = Template("nested", [](GameObject& o) {
        GameObject* child = o.scene().CreateObject("sparks", &o.transform());
        child->AddComponent<ParticleSystem>(Sparks(0.5f));
        o.AddComponent<EffectRecycle>();
    });
    // Nothing to measure, only a set lifetime (a floating text, say).
    const ObjectTemplate* plain = Template("plain", [](GameObject& o) {
        o.AddComponent<EffectRecycle>()->timeTemp = 0.7f;
    });

    GameObject* a = Spawn(nested);
    GameObject* b = Spawn(plain);
    // Three seconds of frames is well past both lifetimes (0.5 and 0.7 s), so a countdown that
    // ignored the time scale would end both effects. The scale is set through a static call and is
    // put back before the real countdown.
    Time::SetTimeScale(0.0f);
    StepSeconds(3.0f);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    Time::SetTimeScale(1.0f);

    // 31 frames end the 0.5 s effect but not the 0.7 s one, which needs 42; the 13 frames stepped
    // further down bring the total to 44.
    StepSeconds(0.5f + kFrame);
    EXPECT_FALSE(a->activeSelf());
    // Recycling switches off the root only, so the child keeps its own active flag and shows again
    // with the next spawn.
    EXPECT_TRUE(a->FindChild("sparks")->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    StepSeconds(0.2f + kFrame);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(engine.pool().ActiveCount(nested) + engine.pool().ActiveCount(plain), 0u);
}

TEST_F(EffectWorld, ParticleResetHidesOnDisableUntilActivated) {
    const ObjectTemplate* arrow = Template("arrow", [](GameObject& o) {
        ParticleSystemDef trail = Sparks(1.0f);
        trail.looping = true;
        o.AddComponent<ParticleSystem>(trail);
        o.AddComponent<ParicleReset>();
    });
    GameObject* shot = Spawn(arrow);
    auto* trail = shot->GetComponent<ParticleSystem>();
    auto* reset = shot->GetComponent<ParicleReset>();
    EXPECT_EQ(reset->render, trail);
    EXPECT_TRUE(trail->rendererEnabled());

    // Recycling disables the object, and that turns the renderer off. Spawning does not turn it on
    // again; Active() does.
    engine.pool().Recycle(shot);
    EXPECT_FALSE(trail->rendererEnabled());
    ASSERT_EQ(Spawn(arrow), shot);
    EXPECT_FALSE(trail->rendererEnabled());  // hidden until the shooter asks
    reset->Active();
    EXPECT_TRUE(trail->rendererEnabled());
}

TEST_F(EffectWorld, ScaleAnimationRecordsTheSkeletonScaleOnlyWhileUnset) {
    std::string scaledRig = test::kRigJson;
    // Index 1 is just behind the JSON's opening brace, and the trailing comma joins the new key to
    // the rig's first one.
    scaledRig.insert(1, "\"scale\": 0.35,");
    auto data = SkeletonData::Parse("scaled.json", scaledRig);

    GameObject* holder = engine.scene().CreateObject("holder");
    // The skeleton sits on a child of the recorder's object, so Validate has to look below its own
    // object.
    GameObject* body = engine.scene().CreateObject("body", &holder->transform(), false);
    body->AddComponent<SkeletonAnimation>(data);
    auto* recorder = holder->AddComponent<ScaleAnimation>();
    StepSeconds(0.1f);
    EXPECT_EQ(recorder->scale, 0.0f);  // nothing happens during play

    EXPECT_TRUE(recorder->Validate());
    EXPECT_FLOAT_EQ(recorder->scale, 0.35f);
    // Zero counts as unset. Validate returns true when it records a scale, and false when it
    // leaves a value alone or finds no skeleton.
    recorder->scale = 2.0f;
    EXPECT_FALSE(recorder->Validate());
    EXPECT_EQ(recorder->scale, 2.0f);

    auto* lone = engine.scene().CreateObject("lone")->AddComponent<ScaleAnimation>();
    EXPECT_FALSE(lone->Validate());
    EXPECT_EQ(lone->scale, 0.0f);
}
