// Vanguard, spear and shield: three thrusts, the second and third lunging
// forward, a dash through the line, a shield thrown out and caught again, a
// javelin, and a final strike.
#pragma once

#include <glm/glm.hpp>

#include "heroes/PlayerControl.h"

namespace gb {

class VanguardControl : public PlayerControl {
public:
    /// The dash's impulse, and the lunges' velocities (set, not added);
    /// all mirrored by facing.
    glm::vec2 velocitySkill1{0.0f}, velocityAtk2{0.0f}, velocityAtk3{0.0f};

protected:
    void OnDestroyed() override;
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
    void State_Complete(TrackEntry& trackEntry) override;
    void State_Start(TrackEntry& trackEntry) override;

private:
    void Lunge(const glm::vec2& velocity);
    void SetGhost(bool on);
};

}  // namespace gb
