#include "platform/window/WindowLoop.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/system/Browser.h"

namespace gb {

namespace {
// What the page reads to measure the frame rate: frames run, and the time the
// game spent in one (smoothed), in microseconds.
uint32_t g_browserFrames = 0;
double g_frameWorkUs = 0.0;
}  // namespace

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE uint32_t gb_frames_run() { return g_browserFrames; }
extern "C" EMSCRIPTEN_KEEPALIVE double gb_frame_work_us() { return g_frameWorkUs; }
#endif

WindowLoop::WindowLoop(Engine& engine) : engine_(engine) {}

WindowLoop::~WindowLoop() {
#ifdef __EMSCRIPTEN__
    if (browserLoop_) emscripten_cancel_main_loop();
#endif
}

void WindowLoop::RunFrame() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    float seconds = 1.0f / 60.0f;
    if (lastCounter_ != 0) seconds = static_cast<float>((now - lastCounter_) / frequency);
    lastCounter_ = now;
    engine_.Step(std::clamp(seconds, 0.0f, kMaxFrameSeconds));

    // Vsync (or the browser's frame callback) already paces the loop; this
    // only keeps an unpaced one (software renderer, vsync off) from spinning
    // a core at thousands of frames.
    const int fps = Time::TargetFrameRate();
    if (fps > 0 && !Browser::kInBrowser) {
        const double budget = 1.0 / fps;
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < budget * 0.5) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0 * 0.9));
    }
}

void WindowLoop::BrowserFrame() {
    if (!engine_.quitRequested()) {
        const uint64_t start = SDL_GetPerformanceCounter();
        RunFrame();
        if (afterFrame_) afterFrame_();
        const double us = (SDL_GetPerformanceCounter() - start) * 1e6 / SDL_GetPerformanceFrequency();
        g_frameWorkUs = g_browserFrames == 0 ? us : g_frameWorkUs * 0.95 + us * 0.05;
        ++g_browserFrames;
    }
    if (!engine_.quitRequested()) return;
#ifdef __EMSCRIPTEN__
    emscripten_cancel_main_loop();
#endif
    browserLoop_ = false;
    int status = engine_.exitCode();
    if (finish_) status = finish_(status);
    Browser::ReportExit(status);
}

int WindowLoop::Run(std::function<void()> afterFrame, std::function<int(int)> finish) {
    afterFrame_ = std::move(afterFrame);
    finish_ = std::move(finish);
#ifdef __EMSCRIPTEN__
    browserLoop_ = true;
    // Frame rate 0: the browser's animation frames; no simulated endless
    // loop, so the caller's stack unwinds normally.
    emscripten_set_main_loop_arg([](void* self) { static_cast<WindowLoop*>(self)->BrowserFrame(); }, this, 0, 0);
    return kRunningInBrowser;
#else
    while (!engine_.quitRequested()) {
        RunFrame();
        if (afterFrame_) afterFrame_();
    }
    return finish_ ? finish_(engine_.exitCode()) : engine_.exitCode();
#endif
}

}  // namespace gb
