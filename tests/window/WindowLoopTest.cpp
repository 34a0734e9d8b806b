// The windowed loop needs no display of its own, so this runs everywhere.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/window/WindowLoop.h"

using namespace gb;

// Frame 5 asks to quit with code 3, and the count is still 5 afterwards: the loop finishes the
// current frame and starts no other.
TEST(WindowLoop, StepsWithMeasuredTimeUntilQuitAndReturnsTheExitCode) {
    Engine engine;
    Time::SetTargetFrameRate(240);
    WindowLoop loop(engine);
    float longest = 0.0f;
    const int code = loop.Run([&]() {
        // Keeps the largest step the loop handed out, which must stay within the loop's own cap
        // even if the machine stalls.
        longest = std::max(longest, Time::UnscaledDeltaTime());
        if (Time::FrameCount() == 5) engine.RequestQuit(3);
    });
    EXPECT_EQ(code, 3);
    EXPECT_EQ(Time::FrameCount(), 5u);
    EXPECT_GT(Time::UnscaledTime(), 0.0f);
    EXPECT_LE(longest, WindowLoop::kMaxFrameSeconds);
}

// The finish callback receives the quit code 4 and its return value replaces it, so Run gives 4 +
// 10 = 14.
TEST(WindowLoop, FinishRunsAfterTheLastFrameAndGivesTheStatus) {
    Engine engine;
    WindowLoop loop(engine);
    uint64_t framesAtFinish = 0;
    const int code = loop.Run([&]() { if (Time::FrameCount() == 2) engine.RequestQuit(4); },
                              [&](int status) {
                                  framesAtFinish = Time::FrameCount();
                                  return status + 10;
                              });
    EXPECT_EQ(framesAtFinish, 2u);
    EXPECT_EQ(code, 14);
}
