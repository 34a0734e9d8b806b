/*
 * Advances the shared static clock by one frame and restores its start-up values.
 */
#include "platform/scene/Time.h"

namespace gb {

void Time::BeginFrame(float realSeconds) {
    // A negative frame length counts as zero, so neither total runs backwards.
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    unscaledTime_ += realSeconds;
    gameTime_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    deltaTime_ = 0.0f;
    unscaledDeltaTime_ = 0.0f;
    gameTime_ = 0.0;
    unscaledTime_ = 0.0;
    timeScale_ = 1.0f;
    fixedDeltaTime_ = 0.02f;
    targetFrameRate_ = 60;
    frameCount_ = 0;
    inPhysicsStep_ = false;
}

}  // namespace gb
