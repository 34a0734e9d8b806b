// The platform systems of one run, chosen once at start: headless runs get
// scripted input and silent audio and draw nothing; windowed runs get the
// SDL window, renderer, input and audio device. Modes build their scene on
// top and call Run().
#pragma once

#include <memory>
#include <string>

#include "app/AppServices.h"
#include "platform/input/InputBackend.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/window/VideoBackend.h"
#include "platform/window/WindowLoop.h"

namespace gb {

class InputBackendScripted;

class Runtime {
public:
    /// Starts video, input and audio for `services`' engine. With a window
    /// requested but no display, returns null with a reason.
    static std::unique_ptr<Runtime> Create(AppServices& services, std::string* error);
    ~Runtime();

    AppServices& services() { return services_; }
    Engine& engine() { return services_.engine(); }
    bool headless() const { return services_.commandLine().headless; }
    /// Null in headless runs.
    RenderSystem* render() { return render_.get(); }
    InputBackend& input() { return *input_; }
    /// The scripted finger of a --script run, else null.
    InputBackendScripted* scriptedInput() { return scripted_; }

    /// Runs frames until the engine quits or `--max-game-seconds` of game
    /// time pass (then `onTimeout` runs, and the run ends); takes the
    /// `--screenshot` at `--at` in windowed runs. Then `finish` (optional)
    /// runs with the exit status and returns the one to use. Returns the
    /// exit status, or in a browser WindowLoop::kRunningInBrowser at once:
    /// the frames and `finish` run later, so this runtime and whatever the
    /// callbacks use must outlive the caller (see RunApp).
    int Run(std::function<void()> onTimeout = {}, std::function<int(int)> finish = {});

private:
    explicit Runtime(AppServices& services) : services_(services) {}
    AppServices& services_;
    std::unique_ptr<VideoBackend> video_;
    std::unique_ptr<InputBackend> input_;
    InputBackendScripted* scripted_ = nullptr;
    std::unique_ptr<InputSystem> inputSystem_;
    std::unique_ptr<RenderSystem> render_;
    std::unique_ptr<SkeletonSystem> skeletons_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<WindowLoop> loop_;
    bool shotTaken_ = false;
    bool firstFrame_ = true;
};

}  // namespace gb
