// The frame-rate readout ("FPS: 60"), smoothed over about ten frames of real time.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class UiText;

class FPSDisplay : public Behaviour {
public:
    Handle<UiText> txtFps;
    float deltaTime = 0.0f;

    /// The smoothed frame time after one more frame of `unscaledDelta` seconds.
    static float Smooth(float deltaTime, float unscaledDelta) { return deltaTime + (unscaledDelta - deltaTime) * 0.1f; }

protected:
    void OnUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace gb
