// Frame step 1: polls the input backend and updates the virtual buttons, so
// every behaviour in the frame reads the same button states. It also carries
// out the window requests that arrive with input: closing the window quits
// the engine, F11 toggles desktop fullscreen.
#pragma once

#include "platform/scene/Engine.h"
#include "platform/input/InputBackend.h"

namespace gb {

class VideoBackend;

class InputSystem final : public EngineSystem {
public:
    /// Engine order that puts input ahead of every other system.
    static constexpr int kOrder = -1000;

    /// Starts the virtual buttons afresh. `video` (optional) receives the
    /// fullscreen toggle. Both must outlive the system.
    explicit InputSystem(InputBackend& backend, VideoBackend* video = nullptr);

    void OnFrameBegin() override;

    /// The frame polled last.
    const InputFrame& lastFrame() const { return frame_; }

private:
    InputBackend& backend_;
    VideoBackend* video_;
    InputFrame frame_;
};

}  // namespace gb
