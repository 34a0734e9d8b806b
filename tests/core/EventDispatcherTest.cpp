/*
 * Checks the event hub: listeners are registered under an event ID and a key, and a post calls
 * them in order with an untyped payload. The fixture's engine supplies the scene on which the hub
 * creates its own object, and most tests judge the outcome by the names that listeners append to a
 * shared list. Covered as well are changes to the list during a post, the hub's life in and out of
 * a scene, and a separate gameplay channel without keys.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/EventDispatcherExtension.h"
#include "platform/scene/Engine.h"
#include "platform/system/Log.h"

namespace gb {
namespace {

class EventDispatcherTest : public testing::Test {
protected:
    // Must be declared before hub: members are initialised in this order, and Instance needs the
    // engine's scene to place the hub in it.
    Engine engine;
    EventDispatcher& hub = EventDispatcher::Instance();
    std::vector<std::string> calls;

    EventCallback Record(std::string name) {
        // The name is captured by value because the parameter is gone once Record returns. The
        // captured fixture pointer holds for as long as the test runs.
        return [this, name](const std::any&) { calls.push_back(name); };
    }
};

TEST_F(EventDispatcherTest, InstanceLivesOnItsOwnSceneObject) {
    EXPECT_TRUE(EventDispatcher::HasInstance());
    EXPECT_EQ(&EventDispatcher::Instance(), &hub);
    EXPECT_EQ(engine.scene().Find("Singleton - EventDispatcher"), &hub.gameObject());
}

TEST_F(EventDispatcherTest, DoubleRegistrationCallsTwiceAndRemoveDropsTheLatest) {
    const int owner = 0;
    // The address of owner serves as identity and its value is never read; together with the
    // number it forms the key.
    const ListenerKey a{&owner, 1};
    hub.RegisterListener(EventID::SpawnWave, a, Record("a-first"));
    hub.RegisterListener(EventID::SpawnWave, Record("other"));
    hub.RegisterListener(EventID::SpawnWave, a, Record("a-second"));

    hub.PostEvent(EventID::SpawnWave);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-first", "other", "a-second"}));

    calls.clear();
    // Both a-first and a-second are stored under this key. One removal takes off the later one and
    // leaves the earlier in its place ahead of other.
    hub.RemoveListener(EventID::SpawnWave, a);
    hub.PostEvent(EventID::SpawnWave);
    EXPECT_EQ(calls, (std::vector<std::string>{"a-first", "other"}));

    // Removing what is not there changes nothing.
    calls.clear();
    hub.RemoveListener(EventID::SpawnWave, ListenerKey{&owner, 99});
    hub.RemoveListener(EventID::Reward, a);
    hub.PostEvent(EventID::SpawnWave);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EventDispatcherTest, EmptiedEntryIsDroppedOnTheNextPostThenWorksAfresh) {
    const ListenerKey key = hub.RegisterListener(EventID::LevelUp, Record("x"));
    hub.RemoveListener(EventID::LevelUp, key);
    EXPECT_TRUE(hub.HasEntry(EventID::LevelUp));  // the entry stays until a post

    // Removing the last listener leaves an empty entry behind, and it is this post that clears it
    // away. Code that asks HasEntry between the two therefore still gets true.
    hub.PostEvent(EventID::LevelUp, 3.0f);
    EXPECT_FALSE(hub.HasEntry(EventID::LevelUp));
    EXPECT_TRUE(calls.empty());

    hub.RegisterListener(EventID::LevelUp, Record("y"));
    hub.PostEvent(EventID::LevelUp, 3.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"y"}));
}

TEST_F(EventDispatcherTest, PostWithoutListenersDoesNothingQuietly) {
    const int problems = Log::ProblemCount();
    hub.PostEvent(EventID::ReloadDataItem);
    EXPECT_FALSE(hub.HasEntry(EventID::ReloadDataItem));
    EXPECT_EQ(Log::ProblemCount(), problems);
}

TEST_F(EventDispatcherTest, ArgumentsArriveUntypedAndAFailingListenerStopsThePost) {
    float gained = 0.0f;
    // any_cast needs the exact type that was posted: 12.5f is read as a float, but the int 7
    // posted below is not converted and throws bad_any_cast.
    hub.RegisterListener(EventID::LevelUp, [&](const std::any& p) { gained += std::any_cast<float>(p); });
    hub.RegisterListener(EventID::LevelUp, Record("after"));
    hub.PostEvent(EventID::LevelUp, 12.5f);
    EXPECT_FLOAT_EQ(gained, 12.5f);

    QuestInfo received;
    hub.RegisterListener(EventID::Quest, [&](const std::any& p) { received = std::any_cast<QuestInfo>(p); });
    hub.PostEvent(EventID::Quest, QuestInfo{TypeQuest::SellItem, 3});
    EXPECT_EQ(received.typeQuest, TypeQuest::SellItem);
    EXPECT_EQ(received.value, 3);

    // An int where a float is expected is the first listener's failure: it
    // reaches the poster and the second listener is not called.
    calls.clear();
    EXPECT_THROW(hub.PostEvent(EventID::LevelUp, 7), std::bad_any_cast);
    EXPECT_TRUE(calls.empty());

    hub.RegisterListener(EventID::Reward, [](const std::any&) { throw std::runtime_error("listener failed"); });
    EXPECT_THROW(hub.PostEvent(EventID::Reward), std::runtime_error);
}

TEST_F(EventDispatcherTest, ListenersChangingTheListDuringAPostSeeThePostThrough) {
    const int owner = 0;
    // Changes the list from inside a post. The running post still goes through the listeners it
    // began with, so second is called although just removed, and late has to wait for the next
    // post. Afterwards the list holds this listener and late, hence the count of 2.
    hub.RegisterListener(EventID::EquipHero, {&owner, 1}, [&](const std::any&) {
        calls.push_back("first");
        hub.RemoveListener(EventID::EquipHero, {&owner, 2});
        hub.RegisterListener(EventID::EquipHero, Record("late"));
    });
    hub.RegisterListener(EventID::EquipHero, {&owner, 2}, Record("second"));
    hub.PostEvent(EventID::EquipHero);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(hub.ListenerCount(EventID::EquipHero), 2u);
}

TEST_F(EventDispatcherTest, DestroyingTheHubForgetsListenersAndInstanceMakesANewOne) {
    hub.RegisterListener(EventID::SpawnWave, Record("old"));
    engine.scene().Destroy(&hub.gameObject());
    // The instance counts as gone as soon as destruction is requested, while the scene object
    // itself goes with the next frame.
    EXPECT_FALSE(EventDispatcher::HasInstance());
    engine.StepFrames(1);
    EXPECT_EQ(engine.scene().Find("Singleton - EventDispatcher"), nullptr);

    // The fixture's hub reference points to a destroyed component by now, so the rest of the test
    // uses the new hub.
    EventDispatcher& fresh = EventDispatcher::Instance();
    EXPECT_TRUE(EventDispatcher::HasInstance());
    fresh.PostEvent(EventID::SpawnWave);
    EXPECT_TRUE(calls.empty());
    EXPECT_NE(engine.scene().Find("Singleton - EventDispatcher"), nullptr);
}

TEST_F(EventDispatcherTest, ASecondHubRemovesItselfAndItsDestructionKeepsTheFirst) {
    hub.RegisterListener(EventID::SpawnWave, Record("kept"));
    GameObject* extra = engine.scene().CreateObject("extra hub");
    extra->AddComponent<EventDispatcher>();
    // The surplus hub has its whole object marked for destruction while it is being added. When it
    // goes in the next frame, it must not unregister the first hub or drop its listeners.
    EXPECT_TRUE(extra->destroyRequested());
    engine.StepFrames(1);

    EXPECT_EQ(&EventDispatcher::Instance(), &hub);
    hub.PostEvent(EventID::SpawnWave);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST_F(EventDispatcherTest, GamePlayChannelIsSeparate) {
    int count = 0;
    hub.RegisterGamePlay([&] { ++count; });
    hub.RegisterGamePlay([&] { count += 10; });
    hub.PostEventGamePlay();
    // One post runs both callbacks, 1 + 10 = 11. The second post brings 22, which shows that
    // ClearAllListener left this channel alone.
    EXPECT_EQ(count, 11);
    hub.ClearAllListener();  // only the keyed channel
    hub.PostEventGamePlay();
    EXPECT_EQ(count, 22);
}

class Poster : public Behaviour {};

TEST_F(EventDispatcherTest, ShorthandOnABehaviourKeysByTheBehaviour) {
    auto* a = engine.scene().CreateObject("a")->AddComponent<Poster>();
    auto* b = engine.scene().CreateObject("b")->AddComponent<Poster>();
    bool gotNull = false;
    // This would set gotNull on a post without payload, which arrives as an empty any. As the flag
    // stays false, removing by a took off this listener and left the one keyed by b.
    RegisterListener(a, EventID::EquipHero, [&](const std::any& p) { gotNull = !p.has_value(); });
    RegisterListener(b, EventID::EquipHero, Record("b"));
    RemoveListener(a, EventID::EquipHero);

    PostEvent(b, EventID::EquipHero);
    EXPECT_FALSE(gotNull);
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    RegisterListener(a, EventID::SelectHero, [&](const std::any& p) {
        calls.push_back(std::to_string(static_cast<int>(std::any_cast<HeroType>(p))));
    });
    PostEvent(a, EventID::SelectHero, HeroType::Archer);
    EXPECT_EQ(calls.back(), "3");
}

TEST(EventDispatcherNoScene, InstanceWithoutASceneStillWorks) {
    // Holds only if the engines of earlier tests have cleared the current scene on their way out.
    ASSERT_EQ(Scene::Current(), nullptr);
    int calls = 0;
    EventDispatcher& detached = EventDispatcher::Instance();
    detached.RegisterListener(EventID::Reward, [&](const std::any&) { ++calls; });
    detached.PostEvent(EventID::Reward);
    // The listener refers to the local calls, so it is dropped before that variable goes out of
    // scope.
    detached.ClearAllListener();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(EventDispatcher::HasInstance());
}

}  // namespace
}  // namespace gb
