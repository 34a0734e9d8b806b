// Slow motion: drops the engine's time scale, lets it climb back linearly in
// real time, and ends with a short burst above normal speed (`timeScale`)
// until a popup or the next slow motion resets it.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class TimerManager : public Behaviour {
public:
    /// Engine time scale at the start of a slow motion.
    float slowdownFactor = 0.05f;
    /// Seconds of the last slow motion; also sets the recovery rate (the scale
    /// climbs by 1 / slowdownLength per real second).
    float slowdownLength = 2.0f;
    /// A slow motion is running.
    bool isActive = false;
    /// Engine time scale set when a slow motion ends.
    float timeScale = 1.3f;

    /// Fixed physics step at normal speed, in seconds; a slow motion scales it
    /// down with the time scale so bodies keep moving smoothly.
    static constexpr float kFixedStepAtNormalSpeed = 0.02f;

    /// Slows the game down for `duration` seconds of game time; 0 repeats the
    /// duration of the previous slow motion (2 s before the first one).
    void DoSlowmotion(float duration);

protected:
    void OnUpdate() override;
};

}  // namespace gb
