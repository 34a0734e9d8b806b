#include <gtest/gtest.h>

#include <algorithm>

#include "core/TimerManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace gb {
namespace {

constexpr int kFrameLimit = 6000;

class TimerManagerTest : public testing::Test {
protected:
    void SetUp() override {
        timer = engine.scene().CreateObject("TimerManager")->AddComponent<TimerManager>();
        engine.StepFrames(1);
    }

    /// Steps frames until the slow motion ends; returns the game time it took
    /// and the highest time scale seen while it was running.
    struct Run {
        double gameSeconds = 0.0;
        float maxScaleWhileActive = 0.0f;
        bool ended = false;
    };
    Run StepUntilEnded() {
        Run run;
        const double start = Time::GameTimeD();
        for (int i = 0; i < kFrameLimit && timer->isActive; ++i) {
            engine.Step(1.0f / 60.0f);
            if (timer->isActive) run.maxScaleWhileActive = std::max(run.maxScaleWhileActive, Time::TimeScale());
        }
        run.ended = !timer->isActive;
        run.gameSeconds = Time::GameTimeD() - start;
        return run;
    }

    Engine engine;
    TimerManager* timer = nullptr;
};

TEST_F(TimerManagerTest, SlowsDownRecoversAndEndsAboveNormalSpeed) {
    timer->DoSlowmotion(0.3f);
    EXPECT_TRUE(timer->isActive);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.05f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.05f * 0.02f);

    const Run run = StepUntilEnded();
    ASSERT_TRUE(run.ended);
    EXPECT_LE(run.maxScaleWhileActive, 1.0f);
    EXPECT_GT(run.maxScaleWhileActive, 0.9f);  // it did climb back
    EXPECT_NEAR(run.gameSeconds, 0.3, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.3f);
    // The reduced physics step outlives the slow motion.
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.001f);

    // Stays there until someone (a popup) resets it.
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.3f);
}

TEST_F(TimerManagerTest, ZeroRepeatsTheLastDurationNotTheDefault) {
    EXPECT_FLOAT_EQ(timer->slowdownLength, 2.0f);
    timer->DoSlowmotion(0.3f);
    ASSERT_TRUE(StepUntilEnded().ended);

    Time::SetTimeScale(1.0f);
    timer->DoSlowmotion(0.0f);
    EXPECT_FLOAT_EQ(timer->slowdownLength, 0.3f);
    const Run run = StepUntilEnded();
    ASSERT_TRUE(run.ended);
    EXPECT_NEAR(run.gameSeconds, 0.3, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.3f);
}

TEST_F(TimerManagerTest, FirstZeroUsesTwoSeconds) {
    timer->DoSlowmotion(0.0f);
    const Run run = StepUntilEnded();
    ASSERT_TRUE(run.ended);
    EXPECT_NEAR(run.gameSeconds, 2.0, 1.0 / 60.0);
}

TEST_F(TimerManagerTest, OverlappingCallsEachEndWithTheJump) {
    timer->DoSlowmotion(0.3f);
    while (Time::GameTime() < 0.1f) engine.Step(1.0f / 60.0f);
    const double secondStart = Time::GameTimeD();
    timer->DoSlowmotion(0.3f);

    // The first call's end is not cancelled by the second call.
    const Run first = StepUntilEnded();
    ASSERT_TRUE(first.ended);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.3f);
    EXPECT_LT(Time::GameTimeD() - secondStart, 0.3);

    // A popup resets the scale; the second call's end still jumps to 1.3.
    Time::SetTimeScale(1.0f);
    while (Time::GameTimeD() - secondStart < 0.3 + 1.0 / 30.0) engine.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.3f);
    EXPECT_FALSE(timer->isActive);
}

TEST_F(TimerManagerTest, BadCallsLeaveTheGameRunning) {
    timer->DoSlowmotion(-1.0f);  // treated as a repeat of the last duration
    EXPECT_FLOAT_EQ(timer->slowdownLength, 2.0f);
    ASSERT_TRUE(StepUntilEnded().ended);

    Time::SetTimeScale(1.0f);
    timer->gameObject().SetActive(false);
    timer->DoSlowmotion(0.3f);  // could never end: refused
    EXPECT_FALSE(timer->isActive);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace gb
