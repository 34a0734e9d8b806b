#include "platform/window/WindowLoop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace gb {

WindowLoop::WindowLoop(Engine& engine) : engine_(engine) {}

void WindowLoop::RunFrame() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    float seconds = 1.0f / 60.0f;
    if (lastCounter_ != 0) seconds = static_cast<float>((now - lastCounter_) / frequency);
    lastCounter_ = now;
    engine_.Step(std::clamp(seconds, 0.0f, kMaxFrameSeconds));

    // Vsync already paces the loop; this only keeps an unpaced one (software
    // renderer, vsync off) from spinning a core at thousands of frames.
    const int fps = Time::TargetFrameRate();
    if (fps > 0) {
        const double budget = 1.0 / fps;
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < budget * 0.5) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0 * 0.9));
    }
}

int WindowLoop::Run(const std::function<void()>& afterFrame) {
    while (!engine_.quitRequested()) {
        RunFrame();
        if (afterFrame) afterFrame();
    }
    return engine_.exitCode();
}

}  // namespace gb
