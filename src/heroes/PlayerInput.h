// Reads the on-screen buttons every frame and drives the hero: walking, the
// combo taps and the four skills.
//
// Combo timing: a tap must be released within kTapSeconds of its press to
// count, and a press more than kTapSeconds after the previous one starts the
// combo over (doing nothing while a combo animation still runs).
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class PlayerControl;

class PlayerInput : public Behaviour {
public:
    /// Longest tap, and longest rest between presses that keeps a combo going (s).
    static constexpr float kTapSeconds = 0.5f;

    /// The hero controller on the same object (found before the first frame).
    PlayerControl* playerControl = nullptr;
    /// Game time of the last press of "Attack".
    float lastTimeAttackButtonPress = -1000.0f;
    float lastTimeAttackDown = -1000.0f;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace gb
