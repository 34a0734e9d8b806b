// The three-state leaper: runs in, performs a jumping attack as soon as it is
// close, runs away until it is far enough, and comes back for another.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "enemies/EnemyControl.h"

namespace gb {

class Enemy11 : public EnemyControl {
public:
    enum class state : int32_t {
        RunTo = 0,   ///< approaching
        Atk = 1,     ///< attacking (left once the attack is over)
        RunFar = 2,  ///< retreating
    };

    /// Distance to which it retreats after an attack, world units.
    float distanceBack = 10.0f;
    /// Attack animation event that launches the leap.
    std::string eventJump;
    /// Attack animation event that ends the attack.
    std::string eventEndJump;
    /// Leap impulse when facing left, and when facing right.
    glm::vec2 forceJump1{0.0f, 0.0f};
    glm::vec2 forceJump2{0.0f, 0.0f};
    /// Kept across reuse: a pooled leaper comes back in the state it left in.
    state stateE = state::RunTo;

    void Init(int level, EnemyType type) override;
    /// Starts the jumping attack at once: no timer, no sound.
    void Attack() override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
    void State_Complete(TrackEntry& trackEntry) override;
};

}  // namespace gb
