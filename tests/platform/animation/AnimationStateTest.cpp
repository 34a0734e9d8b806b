#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkeletonTestRig.h"
#include "platform/animation/AnimationState.h"
#include "platform/animation/Skeleton.h"

namespace gb {
namespace {

// Records every notification as "start:name", "event:name" or "complete:name".
struct Recorder {
    std::vector<std::string> log;
    void Attach(AnimationState& state) {
        state.AddStartListener([this](TrackEntry& e) { log.push_back("start:" + e.animationName()); });
        state.AddEventListener([this](TrackEntry&, const AnimationEvent& ev) { log.push_back("event:" + ev.name()); });
        state.AddCompleteListener([this](TrackEntry& e) { log.push_back("complete:" + e.animationName()); });
    }
};

using Log = std::vector<std::string>;

TEST(AnimationCurve, EasesAndBezierMapProgress) {
    struct Case {
        const char* name;
        float t, expected;
    };
    const Case cases[] = {
        {"linear", 0.25f, 0.25f},   {"stepped", 0.99f, 0.0f},  {"stepped", 1.0f, 1.0f},     {"quadIn", 0.5f, 0.25f},
        {"quadOut", 0.5f, 0.75f},   {"quadInOut", 0.25f, 0.125f}, {"cubicIn", 0.5f, 0.125f}, {"cubicOut", 0.5f, 0.875f},
        {"sineInOut", 0.5f, 0.5f},  {"sineIn", 1.0f, 1.0f},    {"backOut", 1.0f, 1.0f},    {"backIn", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve;
        ASSERT_TRUE(AnimationCurve::FromName(c.name, curve)) << c.name;
        EXPECT_NEAR(curve.Apply(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
    }
    AnimationCurve unknown;
    EXPECT_FALSE(AnimationCurve::FromName("wobble", unknown));
    AnimationCurve back;
    AnimationCurve::FromName("backOut", back);
    EXPECT_GT(back.Apply(0.7f), 1.0f);  // overshoots before settling

    // control points on the diagonal give a straight line; an ease-in-out
    // bezier is symmetric and slow at both ends
    AnimationCurve straight{CurveType::Bezier, 1.0f / 3, 1.0f / 3, 2.0f / 3, 2.0f / 3};
    AnimationCurve ease{CurveType::Bezier, 0.42f, 0.0f, 0.58f, 1.0f};
    for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) EXPECT_NEAR(straight.Apply(t), t, 1e-4f);
    EXPECT_NEAR(ease.Apply(0.5f), 0.5f, 1e-4f);
    EXPECT_LT(ease.Apply(0.1f), 0.05f);
    EXPECT_NEAR(ease.Apply(0.2f) + ease.Apply(0.8f), 1.0f, 1e-4f);
}

TEST(AnimationState, KeysInterpolateWithTheirCurveAndHoldAtTheEnds) {
    auto data = test::LoadRig();
    Skeleton sk(data);
    AnimationState state(data);
    state.SetAnimation(0, "swing", false);
    // swing turns the arm from its setup 90° by -90° with quadIn
    struct Step {
        float dt, rotation;
    };
    for (Step s : {Step{0.25f, 90.0f - 90.0f * 0.25f}, Step{0.25f, 0.0f}, Step{1.0f, 0.0f}}) {
        state.Update(s.dt);
        state.Apply(sk);
        EXPECT_NEAR(sk.FindBone("arm")->rotation, s.rotation, 1e-3f);
    }

    state.SetAnimation(0, "blink", false);
    state.Update(0.25f);
    state.Apply(sk);
    const Slot& hand = *sk.FindSlot("hand");
    EXPECT_NEAR(hand.color.r, 0.75f, 1e-4f);
    EXPECT_EQ(hand.attachment->name, "dot");  // switch is keyed at 0.5
    state.Update(0.5f);
    state.Apply(sk);
    EXPECT_EQ(hand.attachment->name, "fist");
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 90.0f, 1e-4f);  // not keyed by blink: setup pose
}

TEST(AnimationState, OneLongFrameDeliversEveryLoopsEventsAndCompletesInOrder) {
    auto data = test::LoadRig();
    AnimationState state(data);
    Recorder rec;
    rec.Attach(state);
    // inside a notification the entry reads as it was at that moment
    std::vector<int> completedLoops;
    std::vector<float> eventTimes;
    state.AddCompleteListener([&](TrackEntry& e) { completedLoops.push_back(e.completedLoops()); });
    state.AddEventListener([&](TrackEntry& e, const AnimationEvent&) { eventTimes.push_back(e.animationTime()); });

    state.SetAnimation(0, "loop", true);
    state.Update(2.5f);
    EXPECT_EQ(rec.log, (Log{"start:loop", "event:a", "event:b", "complete:loop", "event:a", "event:b", "complete:loop",
                            "event:a"}));
    EXPECT_EQ(completedLoops, (std::vector<int>{1, 2}));
    EXPECT_EQ(eventTimes, (std::vector<float>{0.2f, 0.7f, 0.2f, 0.7f, 0.2f}));
    EXPECT_NEAR(state.GetCurrent(0)->animationTime(), 0.5f, 1e-5f);

    rec.log.clear();
    state.Update(0.5f);  // exactly to the loop's end
    EXPECT_EQ(rec.log, (Log{"event:b", "complete:loop"}));
    EXPECT_TRUE(state.IsPlaying(0));
    EXPECT_TRUE(state.IsComplete(0));
}

TEST(AnimationState, OneShotCompletesOnceAndHoldsItsLastPose) {
    auto data = test::LoadRig();
    Skeleton sk(data);
    AnimationState state(data);
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation(0, "swing", false);
    for (int i = 0; i < 40; ++i) state.Update(1.0f / 60.0f);
    EXPECT_EQ(rec.log, (Log{"start:swing", "event:eventStart", "event:eventCall", "event:eventEnd", "complete:swing"}));
    EXPECT_FALSE(state.IsPlaying(0));
    EXPECT_TRUE(state.IsComplete(0));
    state.Apply(sk);
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 0.0f, 1e-4f);
}

TEST(AnimationState, TimeScaleZeroFreezesTimeAndNotifications) {
    auto data = test::LoadRig();
    AnimationState state(data);
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation(0, "loop", true);
    state.Update(0.1f);
    state.timeScale = 0.0f;
    for (int i = 0; i < 100; ++i) state.Update(0.1f);
    EXPECT_EQ(rec.log, (Log{"start:loop"}));
    EXPECT_NEAR(state.GetCurrent(0)->animationTime(), 0.1f, 1e-6f);

    state.timeScale = 2.0f;  // doubles the speed: 0.1 s reaches the event at 0.2 … 0.3
    state.Update(0.1f);
    EXPECT_EQ(rec.log, (Log{"start:loop", "event:a"}));
    state.GetCurrent(0)->timeScale = 0.0f;  // an entry can be frozen alone
    state.Update(1.0f);
    EXPECT_EQ(rec.log.size(), 2u);
    state.timeScale = -1.0f;  // never runs backwards
    state.GetCurrent(0)->timeScale = 1.0f;
    state.Update(1.0f);
    EXPECT_NEAR(state.GetCurrent(0)->animationTime(), 0.3f, 1e-5f);
}

TEST(AnimationState, ClearingTracksStopsDeliveryAndReturnsToSetupPose) {
    auto data = test::LoadRig();
    Skeleton sk(data);
    AnimationState state(data);
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation(0, "loop", true);
    state.SetAnimation(1, "swing", false);
    state.Update(0.25f);
    state.ClearTrack(1);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_FALSE(state.IsPlaying(1));
    state.Apply(sk);
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 90.0f, 1e-4f);
    EXPECT_NEAR(sk.FindBone("body")->x, 0.5f, 1e-4f);  // track 0 still poses

    rec.log.clear();
    state.Update(1.0f);
    EXPECT_EQ(rec.log, (Log{"event:b", "complete:loop", "event:a"}));
    state.ClearTracks();
    state.Update(1.0f);
    state.Apply(sk);
    EXPECT_EQ(rec.log.size(), 3u);
    EXPECT_NEAR(sk.FindBone("body")->x, 0.0f, 1e-4f);

    // clearing a track whose start is still queued means it never started
    state.SetAnimation(0, "loop", true);
    state.ClearTrack(0);
    state.Update(0.1f);
    EXPECT_EQ(rec.log.size(), 3u);
}

TEST(AnimationState, ListenersMayChangeAnimationsInsideNotifications) {
    auto data = test::LoadRig();
    AnimationState state(data);
    Recorder rec;
    // The game's pattern: when an attack completes, go back to idle.
    state.AddCompleteListener([&](TrackEntry& e) {
        if (e.animationName() == "swing") state.SetAnimation(0, "loop", true);
    });
    rec.Attach(state);  // registered second: still hears the complete
    state.SetAnimation(0, "swing", false);
    state.SetAnimation(1, "blink", true);
    state.Update(0.6f);
    // starts come in the order the animations were set, before the frame's events
    EXPECT_EQ(rec.log, (Log{"start:swing", "start:blink", "event:eventStart", "event:eventCall", "event:eventEnd",
                            "complete:swing", "start:loop"}));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "loop");
    EXPECT_EQ(state.GetCurrent(0)->animationTime(), 0.0f);

    // Chaining at an event of a long frame: the interrupted entry's later
    // events and complete never happened, so they are not delivered, while
    // the other track keeps its own notifications.
    AnimationState chain(data);
    Recorder rec2;
    rec2.Attach(chain);
    chain.AddEventListener([&](TrackEntry& e, const AnimationEvent& ev) {
        if (ev.name() == "eventCall" && e.animationName() == "swing") {
            TrackEntry* next = chain.SetAnimation(0, "blink", false);
            ASSERT_NE(next, nullptr);
            EXPECT_FALSE(e.active());  // the old entry is still readable inside its notification
            EXPECT_EQ(e.animationName(), "swing");
        }
    });
    chain.SetAnimation(0, "swing", false);
    chain.SetAnimation(1, "loop", true);
    chain.Update(1.0f);
    EXPECT_EQ(rec2.log, (Log{"start:swing", "start:loop", "event:eventStart", "event:eventCall", "event:a", "event:b",
                             "complete:loop", "start:blink"}));
}

TEST(AnimationState, ReplacingDoesNotCompleteAndMixBlendsThePose) {
    auto data = test::LoadRig();
    Skeleton sk(data);
    AnimationState state(data);
    Recorder rec;
    rec.Attach(state);
    state.SetAnimation(0, "swing", false);
    state.Update(0.5f);  // arm at 0°
    rec.log.clear();

    EXPECT_EQ(state.SetAnimation(0, "nope", true), nullptr);  // unknown: track unchanged
    EXPECT_EQ(state.SetAnimation(9, "loop", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "swing");

    state.SetAnimation(0, "blink", false, 0.2f);
    state.Update(0.1f);
    state.Apply(sk);
    // halfway through the mix the arm is halfway back to its setup 90°
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 45.0f, 1e-3f);
    state.Update(0.1f);
    state.Apply(sk);
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 90.0f, 1e-3f);
    EXPECT_EQ(rec.log, (Log{"start:blink"}));  // no complete for the replaced swing

    state.SetAnimation(0, "swing", false);  // without a mix the new pose applies at once
    state.Update(0.5f);
    state.Apply(sk);
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 0.0f, 1e-3f);
}

TEST(AnimationState, HigherTracksOverrideLowerOnes) {
    auto data = test::LoadRig();
    Skeleton sk(data);
    AnimationState state(data);
    state.SetAnimation(0, "loop", true);
    state.SetAnimation(2, "swing", false);
    state.Update(0.5f);
    state.Apply(sk);
    EXPECT_NEAR(sk.FindBone("body")->x, 1.0f, 1e-4f);
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 0.0f, 1e-4f);
}

TEST(AnimationState, RemovingAListenerInsideDeliveryStopsItAtOnce) {
    auto data = test::LoadRig();
    AnimationState state(data);
    int first = 0, second = 0;
    AnimationListenerId secondId = 0;
    state.AddEventListener([&](TrackEntry&, const AnimationEvent&) {
        ++first;
        state.RemoveListener(secondId);
    });
    secondId = state.AddEventListener([&](TrackEntry&, const AnimationEvent&) { ++second; });
    state.SetAnimation(0, "loop", true);
    state.Update(3.0f);
    EXPECT_EQ(first, 6);
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace gb
