// The windowed main loop: steps the engine once per displayed frame with the
// real time that passed, until something asks it to quit. Frame times come
// from SDL's performance counter; a long stall (a dragged window, a debugger)
// counts as at most kMaxFrameSeconds so the game does not leap. Without vsync
// the loop sleeps to Time::TargetFrameRate().
//
// The loop body is one call per frame (RunFrame), so a browser build can hand
// it to the page's frame callback instead of looping here.
#pragma once

#include <cstdint>
#include <functional>

namespace gb {

class Engine;

class WindowLoop {
public:
    /// Longest real frame time handed to the engine, in seconds.
    static constexpr float kMaxFrameSeconds = 0.1f;

    explicit WindowLoop(Engine& engine);

    /// Runs until the engine's quit is requested; returns its exit code.
    /// `afterFrame` (optional) runs after each frame, e.g. to take a
    /// screenshot or stop at a game time.
    int Run(const std::function<void()>& afterFrame = {});
    /// One frame: measures the real time since the last, steps the engine.
    void RunFrame();

private:
    Engine& engine_;
    uint64_t lastCounter_ = 0;
};

}  // namespace gb
