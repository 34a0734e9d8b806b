// Titan, the hammer: heavy slams that hop and step back, a ground smash, a
// shoulder charge, a leaping crash, and a war cry that makes every normal hit
// stronger for ten seconds, long after the cry itself.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "heroes/PlayerControl.h"

namespace gb {

class TitanControl : public PlayerControl {
public:
    /// Seconds of the slow motion when the third slam lands, and of eventSlow.
    static constexpr float kAtk3SlowSeconds = 0.3f;
    static constexpr float kEventSlowSeconds = 0.4f;

    /// Impulses (world units per second × mass), mirrored by facing.
    glm::vec2 velocitySkill3{0.0f}, velocitySkill2{0.0f}, velocityUp1{0.0f}, velocityBack1{0.0f};
    /// Seconds the war cry's bonus lasts.
    float timeSkill4 = 10.0f;
    /// Flat bonus on every normal hit while it lasts.
    float bonusAtkSkill4 = 50.0f;
    /// Event names of the hop and the step back (template).
    std::string eventMoveUp, eventMoveBack;
    /// The war cry's aura, a child of the hero switched on while the bonus lasts.
    /// (The skill objects are templates here; the aura is the one object the
    /// hero keeps rather than spawns.)
    Handle<GameObject> auraSkill4;

    /// True while the war cry's bonus is on.
    bool isBuffed() const { return bonusAttack > 0.0f; }

protected:
    void OnDisabled() override;
    void OnDestroyed() override;
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
    void State_Complete(TrackEntry& trackEntry) override;
    void State_Start(TrackEntry& trackEntry) override;

private:
    void StartBuff();
    void EndBuff();
    Routine BuffTimeout();
    void SetGhost(bool on);
};

}  // namespace gb
