// The windowed main loop: steps the engine once per displayed frame with the
// real time that passed, until something asks it to quit. Frame times come
// from SDL's performance counter; a long stall (a dragged window, a debugger,
// a hidden browser tab) counts as at most kMaxFrameSeconds so the game does
// not leap. Without vsync the loop sleeps to Time::TargetFrameRate().
//
// A browser page cannot loop: there the loop hands RunFrame to the page's
// animation-frame callback and returns at once; `finish` runs after the last
// frame instead of after Run.
#pragma once

#include <cstdint>
#include <functional>

namespace gb {

class Engine;

class WindowLoop {
public:
    /// Longest real frame time handed to the engine, in seconds.
    static constexpr float kMaxFrameSeconds = 0.1f;
    /// What Run returns in a browser, where the frames go on after it.
    static constexpr int kRunningInBrowser = -1;

    explicit WindowLoop(Engine& engine);
    ~WindowLoop();

    /// Runs until the engine's quit is requested, then `finish` with its exit
    /// code (when given), and returns what `finish` returned (else the exit
    /// code). `afterFrame` (optional) runs after each frame, e.g. to take a
    /// screenshot or stop at a game time. In a browser it returns
    /// kRunningInBrowser at once: this loop, the engine and whatever the two
    /// callbacks use must then stay alive until `finish` has run.
    int Run(std::function<void()> afterFrame = {}, std::function<int(int)> finish = {});
    /// One frame: measures the real time since the last, steps the engine.
    void RunFrame();

private:
    /// One frame of the browser's loop, and its end after the last.
    void BrowserFrame();

    Engine& engine_;
    uint64_t lastCounter_ = 0;
    std::function<void()> afterFrame_;
    std::function<int(int)> finish_;
    bool browserLoop_ = false;
};

}  // namespace gb
