// The jumper: from a middle distance it leaps at the hero (landing just short
// of it on its own side), up close it strikes with a second attack on a
// timer, and farther away it runs in. When killed it leaves at once, without
// a fade-out and without coins.
#pragma once

#include <string>

#include "enemies/EnemyControl.h"

namespace gb {

class Enemy61 : public EnemyControl {
public:
    /// Launch elevation of the leap, degrees.
    static constexpr float kLeapAngle = 45.0f;
    /// How far short of the hero the leap lands, world units.
    static constexpr float kLeapShortOfHero = 1.2f;
    /// Width of the leaping band, which ends at `offsetX2`, world units.
    static constexpr float kLeapBandWidth = 2.0f;

    /// Close-range attack animation.
    std::string aniAttack2;
    /// Close attack events that switch the hit box on and off.
    std::string eventAtt11;
    std::string eventAtt12;
    /// Leap animation (`aniAtt`) events that launch the leap and end it.
    std::string eventFly;
    std::string eventFly2;
    /// Outer edge of the leaping band, world units.
    float offsetX2 = 2.0f;

    void MovementAndAttack() override;
    /// Faces the hero and starts the close attack when the timer allows.
    void Attack() override;
    /// Faces the hero and starts the leap animation.
    void JumpToPlayer();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
    void State_Complete(TrackEntry& trackEntry) override;

private:
    void FaceHero();
};

}  // namespace gb
