/*
 * Checks how behaviours that override per-frame hooks are sorted into the manager's update,
 * fixed-update and late-update arrays, and how engine frames then drive those arrays. Small
 * behaviour classes hand their own hook mask to the base constructor, and their update and late
 * hooks append to one shared call log that the fixture empties before each test. The fixture
 * creates the manager before a test adds behaviours, because a behaviour registers as it is added;
 * the last test leaves the manager out on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UpdateManager.h"
#include "platform/scene/Engine.h"
#include "platform/system/Log.h"

namespace gb {
namespace {

std::vector<std::string> g_calls;

class OnlyUpdate : public OverridableBehaviour {
public:
    // The mask has to come from the derived class: while the base constructor runs, it cannot see
    // which virtual functions the derived class overrides.
    OnlyUpdate() : OverridableBehaviour(HooksOf<OnlyUpdate>()) {}
    void UpdateMe() override { g_calls.push_back(gameObject().name + ".update"); }
};

class OnlyLate : public OverridableBehaviour {
public:
    OnlyLate() : OverridableBehaviour(HooksOf<OnlyLate>()) {}
    void LateUpdateMe() override { g_calls.push_back(gameObject().name + ".late"); }
};

class AllHooks : public OverridableBehaviour {
public:
    AllHooks() : OverridableBehaviour(HooksOf<AllHooks>()) {}
    void UpdateMe() override { g_calls.push_back(gameObject().name + ".update"); }
    // Counted rather than logged, so that the number of physics steps in a frame does not disturb
    // the order compared in g_calls.
    void FixedUpdateMe() override { ++fixedCalls; }
    void LateUpdateMe() override { g_calls.push_back(gameObject().name + ".late"); }
    void OnRegistered() override { registered = true; }
    int fixedCalls = 0;
    bool registered = false;
};

class NoHooks : public OverridableBehaviour {
public:
    NoHooks() : OverridableBehaviour(HooksOf<NoHooks>()) {}
};

// Inherits AllHooks' overrides without declaring any itself.
class Inherits : public AllHooks {};

static_assert(OverridableBehaviour::HooksOf<OnlyLate>() == OverridableBehaviour::kHookLateUpdate);
static_assert(OverridableBehaviour::HooksOf<NoHooks>() == 0);
// AllHooks overrides OnRegistered too, yet the mask holds just these three bits: that callback has
// none of its own.
static_assert(OverridableBehaviour::HooksOf<Inherits>() == (OverridableBehaviour::kHookUpdate |
                                                             OverridableBehaviour::kHookFixedUpdate |
                                                             OverridableBehaviour::kHookLateUpdate));

class UpdateManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // The log is a global and outlives the fixture, so entries of an earlier test would
        // otherwise be compared here.
        g_calls.clear();
        manager = engine.scene().CreateObject("UpdateManager")->AddComponent<UpdateManager>();
    }
    template <class T>
    T* Make(const std::string& name) {
        return engine.scene().CreateObject(name)->AddComponent<T>();
    }

    Engine engine;
    UpdateManager* manager = nullptr;
};

TEST_F(UpdateManagerTest, EachBehaviourSitsInTheArraysOfItsOwnHooks) {
    EXPECT_EQ(UpdateManager::instance, manager);
    auto* late = Make<OnlyLate>("late");
    auto* all = Make<AllHooks>("all");
    Make<NoHooks>("none");
    EXPECT_TRUE(all->registered);

    EXPECT_EQ(manager->regularUpdateArrayCount, 1);
    EXPECT_EQ(manager->fixedUpdateArrayCount, 1);
    EXPECT_EQ(manager->lateUpdateArrayCount, 2);
    ASSERT_EQ(manager->lateArray.size(), 2u);
    EXPECT_EQ(manager->lateArray[0].Get(), late);
    EXPECT_EQ(manager->lateArray[1].Get(), all);
    EXPECT_EQ(manager->regularArray[0].Get(), all);

    // "all.update" comes first although `late` registered earlier: the whole regular array runs
    // before the late array, and registration order counts only within one array.
    engine.StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"all.update", "late.late", "all.late"}));
}

TEST_F(UpdateManagerTest, CallsFollowRegistrationOrderAndReachInactiveObjects) {
    auto* b = Make<OnlyUpdate>("b");
    Make<OnlyUpdate>("a");
    Make<OnlyUpdate>("c");
    b->gameObject().SetActive(false);
    engine.StepFrames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.update", "a.update", "c.update", "b.update", "a.update",
                                                 "c.update"}));
}

TEST_F(UpdateManagerTest, FixedUpdateMeRunsOncePerPhysicsStep) {
    auto* all = Make<AllHooks>("all");
    engine.StepFrames(6);  // 0.1 s at the default 0.02 s step
    EXPECT_EQ(all->fixedCalls, 5);
}

TEST_F(UpdateManagerTest, DestroyedElementsAreSkippedButStayCounted) {
    auto* a = Make<OnlyUpdate>("a");
    Make<OnlyUpdate>("b");
    engine.scene().Destroy(&a->gameObject());
    engine.StepFrames(1);  // destroyed at the end of this frame
    // Drops what the frame of the destruction logged, in which `a` could still be called, so the
    // next two frames are judged alone.
    g_calls.clear();
    engine.StepFrames(2);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.update", "b.update"}));
    EXPECT_EQ(manager->regularUpdateArrayCount, 2);
}

TEST_F(UpdateManagerTest, RemovingTakesTheBehaviourOutOfEveryArray) {
    auto* all = Make<AllHooks>("all");
    auto* other = Make<AllHooks>("other");
    UpdateManager::RemoveSpecificItem(all);
    EXPECT_EQ(manager->regularUpdateArrayCount, 1);
    EXPECT_EQ(manager->fixedUpdateArrayCount, 1);
    EXPECT_EQ(manager->lateUpdateArrayCount, 1);
    EXPECT_EQ(manager->regularArray.size(), 1u);
    EXPECT_EQ(manager->regularArray[0].Get(), other);

    UpdateManager::RemoveSpecificItem(all);  // not there any more: no change
    EXPECT_EQ(manager->lateUpdateArrayCount, 1);

    engine.StepFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"other.update", "other.late"}));

    // Fetched while `other` is still certain to be valid. Destruction is only requested by the
    // call below, so the object can be asked about it straight afterwards.
    GameObject* otherObject = &other->gameObject();
    UpdateManager::RemoveSpecificItemAndDestroyIt(other);
    EXPECT_EQ(manager->regularUpdateArrayCount, 0);
    EXPECT_TRUE(otherObject->destroyRequested());
}

TEST(UpdateManagerMissing, RegisteringWithoutAManagerIsLoggedNotFatal) {
    Engine engine;
    // Holds only if the managers of earlier tests cleared the static pointer when they went away.
    ASSERT_EQ(UpdateManager::instance, nullptr);
    const int problems = Log::ProblemCount();
    engine.scene().CreateObject("orphan")->AddComponent<OnlyUpdate>();
    EXPECT_GT(Log::ProblemCount(), problems);
    // A frame must also run with a behaviour that never got into an array.
    engine.StepFrames(1);
}

}  // namespace
}  // namespace gb
