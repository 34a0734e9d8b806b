/*
 * Checks how the pool hands out, takes back and forgets objects. A template holds a factory; Spawn
 * reuses a free instance of that template or has the factory build one, and Recycle switches the
 * instance off and keeps it for later. A probe component counts its hooks, which shows when
 * building, placing and activating happen. Instances live in the scene, which can destroy them
 * without going through the pool, so counts and reuse are tested after that as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Engine.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/system/Random.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"

namespace gb {
namespace {

// Carries nothing; it exists so that Probe can look for a component added after itself.
struct Body : Component {};

// Counts its hooks and notes what it could see when they ran.
class Probe : public Behaviour {
public:
    int created = 0, enabled = 0, disabled = 0;
    bool sawBodyOnCreate = false;
    glm::vec3 positionOnEnable{0.0f};

protected:
    void OnCreated() override {
        ++created;
        // Finds the body only if this hook waits until the factory has added everything, since the
        // probe is added first.
        sawBodyOnCreate = GetComponent<Body>() != nullptr;
    }
    void OnEnabled() override {
        ++enabled;
        // Kept at the moment of activation, so a pool that activates first and places afterwards
        // would leave the old position here.
        positionOnEnable = transform().position();
    }
    void OnDisabled() override { ++disabled; }
};

// A probe first, a body second: the order a careless factory would activate in.
GameObject* BuildProbe(Scene& scene) {
    GameObject* root = ObjectTemplate::CreateRoot(scene, "probe");
    root->AddComponent<Probe>();
    root->AddComponent<Body>();
    // Differs from the default of 1, so a reset to the factory's scale can be told from a reset to
    // a plain one.
    root->transform().localScale = glm::vec3(2.0f);
    scene.CreateObject("child", &root->transform());
    return root;
}

// Members are built from top to bottom and destroyed in reverse, so the template goes before the
// engine. The pool is only a reference to the shared one; the template's address tells it which
// instances are meant.
struct PoolWorld {
    Random random{3};
    Engine engine;
    ObjectTemplate probe{{"probe", BuildProbe}};
    ObjectPool& pool = ObjectPool::Get();
};

TEST(ObjectPool, RecycledInstanceIsReusedWithHooksAndTransformReset) {
    PoolWorld w;
    GameObject* first = w.pool.Spawn(&w.probe, {1, 2, 0});
    ASSERT_NE(first, nullptr);
    auto* probe = first->GetComponent<Probe>();
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->templateOrigin, &w.probe);
    EXPECT_TRUE(probe->sawBodyOnCreate);
    EXPECT_EQ(probe->positionOnEnable, glm::vec3(1, 2, 0));
    EXPECT_EQ(first->transform().parent(), nullptr);

    // Spoils scale and rotation while the object is in use, so the next Spawn has something to
    // undo.
    first->transform().localScale = glm::vec3(5.0f);
    first->transform().SetLocalEulerAngles({0, 180, 0});
    w.pool.Recycle(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(probe->disabled, 1);
    // A recycled object still belongs to the pool: it counts as an instance but not as an active
    // one.
    EXPECT_EQ(w.pool.InstanceCount(&w.probe), 1u);
    EXPECT_EQ(w.pool.ActiveCount(&w.probe), 0u);

    const glm::quat tilt = Transform::Euler({0, 0, 30});
    GameObject* again = w.pool.Spawn(&w.probe, {-3, 0, 0}, tilt);
    EXPECT_EQ(again, first);
    // Creation happens once in an object's life, while enabling happens on every Spawn, so the
    // counts are 1 and 2.
    EXPECT_EQ(probe->created, 1);
    EXPECT_EQ(probe->enabled, 2);
    EXPECT_EQ(probe->positionOnEnable, glm::vec3(-3, 0, 0));
    // The scale returns to the factory's 2, not the 5 set above. The rotation comes from the
    // argument alone, so 30 about z replaces the 180 about y.
    EXPECT_EQ(again->transform().localScale, glm::vec3(2.0f));
    EXPECT_NEAR(again->transform().localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_NEAR(again->transform().localEulerAngles().y, 0.0f, 1e-3f);

    // In use, so the next spawn builds a second one.
    GameObject* second = w.pool.Spawn(&w.probe, {0, 0, 0});
    EXPECT_NE(second, first);
    EXPECT_EQ(w.pool.InstanceCount(&w.probe), 2u);
    EXPECT_EQ(w.pool.ActiveCount(&w.probe), 2u);
}

TEST(ObjectPool, RecycleAllSwitchesOffEveryInstanceOfOneTemplate) {
    PoolWorld w;
    ObjectTemplate other{{"other", [](Scene& s) { return ObjectTemplate::CreateRoot(s, "other"); }}};
    GameObject* a = w.pool.Spawn(&w.probe, {0, 0, 0});
    GameObject* b = w.pool.Spawn(&w.probe, {1, 0, 0});
    GameObject* c = w.pool.Spawn(&w.probe, {2, 0, 0});
    GameObject* keep = w.pool.Spawn(&other, {0, 0, 0});
    // Frees one instance beforehand, so RecycleAll meets one that is already off. Its disabled
    // count must stay 1, like that of the others.
    w.pool.Recycle(b);
    w.pool.RecycleAll(&w.probe);
    for (GameObject* o : {a, b, c}) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->GetComponent<Probe>()->disabled, 1) << o->transform().position().x;
    }
    EXPECT_TRUE(keep->activeSelf());
    EXPECT_EQ(w.pool.ActiveCount(&w.probe), 0u);
    EXPECT_EQ(w.pool.InstanceCount(&w.probe), 3u);
}

TEST(ObjectPool, DestroyedInstancesAreForgotten) {
    PoolWorld w;
    GameObject* parent = w.engine.scene().CreateObject("parent");
    parent->transform().localPosition = {10, 0, 0};
    GameObject* doomed = w.pool.Spawn(&w.probe, {0, 0, 0});
    // The position is in world space even with a parent: (11, 1, 0) under a parent at (10, 0, 0)
    // gives the local (1, 1, 0).
    GameObject* child = w.pool.Spawn(&w.probe, {11, 1, 0}, glm::quat(1, 0, 0, 0), &parent->transform());
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    EXPECT_EQ(child->transform().localPosition, glm::vec3(1, 1, 0));
    w.pool.Recycle(doomed);

    w.engine.scene().Destroy(doomed);  // destroyed while free
    w.engine.scene().Destroy(parent);  // takes the spawned child along
    GameObject* survivor = w.pool.Spawn(&w.probe, {0, 0, 0});
    EXPECT_NE(survivor, doomed);  // marked for destruction, so not reused
    w.engine.StepFrames(1);
    // After the frame the doomed object and the child are gone, although neither destruction went
    // through the pool. Only the survivor is counted.
    EXPECT_EQ(w.pool.InstanceCount(&w.probe), 1u);
    EXPECT_EQ(w.pool.ActiveCount(&w.probe), 1u);
    w.pool.RecycleAll(&w.probe);
    EXPECT_EQ(w.pool.Spawn(&w.probe, {0, 0, 0}), survivor);
}

TEST(ObjectPool, RecycleStopsTheInstancesTweens) {
    // A floating text recycles itself when its rise ends; recycled early and
    // spawned again, the old rise must not cut the new life short.
    PoolWorld w;
    GameObject* text = w.pool.Spawn(&w.probe, {0, 0, 0});
    GameObject* child = text->FindChild("child");
    // The callback recycles whatever text points to, and the pool reuses that same object. If it
    // fired late it would switch off the new life.
    Tween::MoveY(text, 1.3f, 0.5f).SetRelative().OnComplete([&] { w.pool.Recycle(text); });
    Tween::Scale(child, 0.0f, 0.5f);
    // At 60 frames a second this is a sixth of a second, so both half-second tweens are still
    // running when the objects are recycled.
    w.engine.StepFrames(10);
    w.pool.RecycleAll(&w.probe);
    EXPECT_FALSE(TweenManager::Get().IsTweening(text));
    // The tween runs on a child, so stopping must reach below the recycled root.
    EXPECT_FALSE(TweenManager::Get().IsTweening(child));
    EXPECT_EQ(w.pool.Spawn(&w.probe, {0, 5, 0}), text);
    // At the same rate a full second passes, twice the length of the old rise. Neither its
    // movement nor its ending may show.
    w.engine.StepFrames(60);
    EXPECT_TRUE(text->activeSelf());
    EXPECT_EQ(text->transform().position(), glm::vec3(0, 5, 0));
}

TEST(ObjectPool, BadRequestsLogAndFailSafe) {
    PoolWorld w;
    int problems = Log::ProblemCount();
    EXPECT_EQ(w.pool.Spawn(nullptr, {0, 0, 0}), nullptr);
    // A factory may give back null. Spawn then returns null too, and no empty entry may remain in
    // the counts.
    ObjectTemplate broken{{"broken", [](Scene&) -> GameObject* { return nullptr; }}};
    EXPECT_EQ(w.pool.Spawn(&broken, {0, 0, 0}), nullptr);
    EXPECT_EQ(w.pool.InstanceCount(&broken), 0u);
    EXPECT_EQ(Log::ProblemCount(), problems + 2);

    GameObject* stray = w.engine.scene().CreateObject("stray");
    // This object never came from the pool. It is still switched off, so it vanishes as the caller
    // wanted, and the log names it.
    w.pool.Recycle(stray);
    EXPECT_FALSE(stray->activeSelf());
    EXPECT_NE(Log::LastProblem().find("stray"), std::string::npos);

    // A factory that forgot to build inactive still hands the pool an inactive root.
    ObjectTemplate eager{{"eager", [](Scene& s) { return s.CreateObject("eager"); }}};
    GameObject* e = w.pool.Spawn(&eager, {0, 0, 0});
    ASSERT_NE(e, nullptr);
    // Spawn still delivers an active object; the log line about the factory is the only trace.
    EXPECT_TRUE(e->activeSelf());
    EXPECT_NE(Log::LastProblem().find("eager"), std::string::npos);
}

TEST(ObjectTemplate, RegistryFindsByNameAndKeepsPointersOnReplace) {
    Engine engine;
    const ObjectTemplate* coin =
        ObjectTemplate::Register("testCoin", [](Scene& s) { return ObjectTemplate::CreateRoot(s, "coin"); });
    EXPECT_EQ(ObjectTemplate::Find("testCoin"), coin);
    const ObjectTemplate* replaced =
        ObjectTemplate::Register("testCoin", [](Scene& s) { return ObjectTemplate::CreateRoot(s, "shinyCoin"); });
    // Registering a known name swaps the factory inside the same template, so pointers taken
    // earlier stay valid and build the new kind from then on.
    EXPECT_EQ(replaced, coin);
    EXPECT_EQ(ObjectPool::Get().Spawn(coin, {0, 0, 0})->name, "shinyCoin");

    const int problems = Log::ProblemCount();
    EXPECT_EQ(ObjectTemplate::Find("noSuchThing"), nullptr);
    EXPECT_EQ(Log::ProblemCount(), problems + 1);
    EXPECT_FALSE(ObjectTemplate::Contains("noSuchThing"));
}

}  // namespace
}  // namespace gb
