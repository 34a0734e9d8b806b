/*
 * Checks routines, coroutines that a behaviour starts and the engine resumes as it steps. A
 * routine runs at once up to its first wait; afterwards it moves on only when a step finds the
 * wait over, and it is dropped when its object is switched off or destroyed. The tests write notes
 * into a list of strings, whose order and length tell what ran and when. Stepping in frames of
 * 1/60 s turns waiting times into frame counts. Delayed calls started by name are tested on the
 * same host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace gb {
namespace {

struct Host : Behaviour {};

constexpr float kFrame = 1.0f / 60.0f;

// An engine with one object and one behaviour to start routines on. The engine comes first because
// the two pointers are set from it. It is a struct of its own so that a test can also build a
// fresh one for each case.
struct World {
    Engine engine;
    GameObject* obj = engine.scene().CreateObject("host");
    Host* host = obj->AddComponent<Host>();
    std::vector<std::string> log;

    // Steps until `pred` or `maxFrames`; returns the frames stepped.
    int StepUntil(const std::function<bool()>& pred, int maxFrames = 1000) {
        int n = 0;
        // The condition is tested before the first step, so one that already holds gives 0. The
        // frame limit ends the loop when a routine never resumes.
        while (!pred() && n < maxFrames) {
            engine.Step(kFrame);
            ++n;
        }
        return n;
    }
};

struct RoutineFixture : ::testing::Test, World {};

// The text is taken by value because it must live in the coroutine's frame. A reference would
// dangle after the wait, as the caller's temporary is gone by then.
Routine WaitThenNote(std::vector<std::string>* log, float seconds, std::string text) {
    co_await WaitForSeconds(seconds);
    log->push_back(std::move(text));
}

TEST_F(RoutineFixture, RunsAtOnceUpToFirstWaitAndResumesAfterGameTime) {
    bool started = false;
    // The captures live in the lambda object and not in the coroutine's frame. The lambda
    // therefore has a name and lasts until the test ends; a temporary would be gone before the
    // routine resumes.
    auto body = [&]() -> Routine {
        started = true;
        co_await WaitForSeconds(0.5f);
        log.push_back("done");
    };
    host->StartRoutine(body());
    EXPECT_TRUE(started);
    const int frames = StepUntil([&] { return !log.empty(); });
    EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames per second
}

TEST_F(RoutineFixture, TimeScaleStretchesGameTimeWaitsButNotRealTimeWaits) {
    // At half speed each frame brings only 1/120 s of game time, so a wait of 0.5 s needs 60
    // frames, while the real-time wait still needs 30.
    Time::SetTimeScale(0.5f);
    host->StartRoutine(WaitThenNote(&log, 0.5f, "game"));
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        log.push_back("real");
    };
    host->StartRoutine(real());
    EXPECT_EQ(StepUntil([&] { return log.size() == 1; }), 30);
    EXPECT_EQ(log[0], "real");
    EXPECT_EQ(StepUntil([&] { return log.size() == 2; }), 30);  // 60 frames in all
}

TEST_F(RoutineFixture, TimeScaleZeroFreezesGameTimeOnly) {
    Time::SetTimeScale(0.0f);
    host->StartRoutine(WaitThenNote(&log, 0.1f, "game"));
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        log.push_back("real");
    };
    host->StartRoutine(real());
    engine.StepFrames(120);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1.0f);
    // A wait of 0.1 s is six frames at 60 a second; the seventh leaves room for rounding.
    engine.StepFrames(7);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineFixture, ZeroWaitAndNextFrameResumeOnTheFollowingFrame) {
    auto body = [&]() -> Routine {
        // Even a zero wait gives up the rest of the frame. Each step resumes the routine once, so
        // "a" and "b" fall in different frames.
        co_await WaitForSeconds(0.0f);
        log.push_back("a");
        co_await NextFrame{};
        log.push_back("b");
    };
    host->StartRoutine(body());
    EXPECT_TRUE(log.empty());
    engine.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    engine.Step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(Routine, StopsOnDeactivationDestructionAndRequest) {
    struct Case {
        const char* name;
        std::function<void(World&, RoutineId)> stop;
    };
    const Case cases[] = {
        {"deactivate", [](World& f, RoutineId) { f.obj->SetActive(false); }},
        {"deactivate parent",
         [](World& f, RoutineId) {
             // The object's own flag stays on and only its parent goes off, so the stop must
             // follow activity through the hierarchy.
             GameObject* parent = f.engine.scene().CreateObject("parent");
             f.obj->transform().SetParent(&parent->transform());
             parent->SetActive(false);
         }},
        {"destroy", [](World& f, RoutineId) { f.engine.scene().Destroy(f.obj); }},
        {"stop one", [](World& f, RoutineId id) { f.host->StopRoutine(id); }},
        {"stop all", [](World& f, RoutineId) { f.host->StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since the stops deactivate, re-parent or destroy the host.
        World f;
        RoutineId id = f.host->StartRoutine(WaitThenNote(&f.log, 0.2f, "fired"));
        ASSERT_NE(id, 0u);
        // Taken before the stop: once destroyed, f.obj dangles and only the handle can tell.
        const Handle<GameObject> host(f.obj);
        c.stop(f, id);
        // The wait of 0.2 s is 12 frames at 60 a second, so a routine that was not stopped would
        // have written its note by now.
        f.engine.StepFrames(30);
        // Reactivating does not bring a stopped routine back.
        if (host && !f.obj->activeSelf()) {
            // Reached in the plain deactivate case. In the other cases the object is gone or its
            // own flag was never cleared.
            f.obj->SetActive(true);
            f.engine.StepFrames(30);
        }
        EXPECT_TRUE(f.log.empty()) << c.name;
        EXPECT_EQ(f.engine.scene().routines().Count(), 0u) << c.name;
    }
}

TEST_F(RoutineFixture, InactiveObjectCannotStartRoutines) {
    obj->SetActive(false);
    // An id of 0 means that nothing was started; Invoke answers in the same way.
    EXPECT_EQ(host->StartRoutine(WaitThenNote(&log, 0.0f, "x")), 0u);
    EXPECT_EQ(host->Invoke("call", 0.1f, [] {}), 0u);
}

TEST_F(RoutineFixture, DelayedCallsByName) {
    int calls = 0;
    host->Invoke("ping", 0.1f, [&] { ++calls; });
    host->Invoke("ping", 0.2f, [&] { ++calls; });
    // Adds 100 so that the sum shows who ran: 100 means only "other", while 101 would mean that a
    // cancelled "ping" got through.
    host->Invoke("other", 0.1f, [&] { calls += 100; });
    EXPECT_TRUE(host->IsInvoking("ping"));
    host->CancelInvoke("ping");
    EXPECT_FALSE(host->IsInvoking("ping"));
    engine.StepFrames(30);
    EXPECT_EQ(calls, 100);
}

TEST_F(RoutineFixture, DelayedCallNamesMayBeTemporaryAndLong) {
    int calls = 0;
    for (int i = 0; i < 2; ++i) {
        // Longer than a short-string buffer and gone once Invoke returns.
        const std::string name = "a delayed call with a long name " + std::to_string(i);
        host->Invoke(name, 0.1f, [&] { ++calls; });
    }
    EXPECT_TRUE(host->IsInvoking("a delayed call with a long name 1"));
    // Cancels with a string built separately, so names must be compared by content and not by
    // address. The two names differ only in the last digit, which a shortened copy would lose.
    host->CancelInvoke(std::string("a delayed call with a long name ") + "0");
    EXPECT_FALSE(host->IsInvoking("a delayed call with a long name 0"));
    engine.StepFrames(30);
    EXPECT_EQ(calls, 1);
}

Routine CountDown(std::vector<std::string>* log, std::string name, int frames) {
    // A local array makes this frame larger than WaitThenNote's, so reused
    // frames of both sizes are exercised.
    int steps[16] = {};
    for (int i = 0; i < frames; ++i) {
        steps[i % 16] = i;
        co_await NextFrame{};
    }
    // With 3 frames the last value written is steps[2] = 2, so "a" ends as "a2". The array must
    // have kept its contents through the waits.
    log->push_back(name + std::to_string(steps[(frames - 1) % 16]));
}

TEST_F(RoutineFixture, FinishedRoutinesLeaveTheOthersInStartOrderAndTheirFramesAreReused) {
    // From the second round on, the frames freed by the round before are there to be used again.
    for (int round = 0; round < 3; ++round) {
        log.clear();
        host->StartRoutine(CountDown(&log, "a", 3));
        // Ends first while standing between "a" and "c", so its removal must not disturb the order
        // of those that remain.
        host->StartRoutine(WaitThenNote(&log, 0.0f, "b"));
        host->StartRoutine(CountDown(&log, "c", 3));
        host->StartRoutine(CountDown(&log, "d", 3));
        engine.StepFrames(5);
        EXPECT_EQ(log, (std::vector<std::string>{"b", "a2", "c2", "d2"})) << "round " << round;
        EXPECT_EQ(engine.scene().routines().Count(), 0u);
    }
}

TEST_F(RoutineFixture, AwaitingAnInnerRoutineContinuesWhenItEnds) {
    auto inner = [&]() -> Routine {
        log.push_back("inner start");
        co_await WaitForSeconds(0.1f);
        log.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        // The inner routine starts as soon as it is awaited, so its first note is there before any
        // step.
        co_await inner();
        log.push_back("outer after");
    };
    host->StartRoutine(outer());
    EXPECT_EQ(log, (std::vector<std::string>{"inner start"}));
    // Six frames make 0.1 s at 60 a second. The outer routine goes on in the frame in which the
    // inner one ends, with no extra frame between them.
    engine.StepFrames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"inner start", "inner end", "outer after"}));
}

TEST_F(RoutineFixture, RoutineMayDeactivateItsOwnObject) {
    auto body = [&]() -> Routine {
        co_await WaitForSeconds(0.05f);
        // Stops the routine that is running this very line. Its frame must survive until the next
        // wait, or the push_back after it would work on freed memory.
        obj->SetActive(false);
        log.push_back("after deactivate");  // the current step finishes
        co_await WaitForSeconds(0.05f);
        log.push_back("never");
    };
    host->StartRoutine(body());
    engine.StepFrames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"after deactivate"}));
    // The routine must be gone from the list as well, not just left waiting for ever.
    EXPECT_EQ(engine.scene().routines().Count(), 0u);
}

}  // namespace
}  // namespace gb
