#include "screens/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/Time.h"
#include "platform/ui/UiText.h"

namespace gb {

void FPSDisplay::OnUpdate() {
    deltaTime = Smooth(deltaTime, Time::UnscaledDeltaTime());
    if (deltaTime <= 0.0f) return;
    const int fps = static_cast<int>(std::lround(1.0f / deltaTime));
    // Only a changed number is written, so a steady readout costs nothing.
    if (fps == shown_) return;
    shown_ = fps;
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "FPS: %d", fps);
    if (UiText* t = txtFps.Get()) t->SetText(buffer);
}

}  // namespace gb
