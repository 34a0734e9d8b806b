// The bomber: creeps, or hops on a timer, towards the hero and explodes when
// it touches the hero (or where it lands after dropping from above). An
// explosion only counts the bomber as gone; a bomber that is killed instead
// dies like any enemy, with experience and coins.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "enemies/EnemyControl.h"

namespace gb {

class EnemyBoom : public EnemyControl {
public:
    /// Height above the bomber's feet at which the blast appears, world units.
    static constexpr float kBlastHeight = 0.5f;

    /// Declared; not read.
    float radius = 0.0f;
    /// Frozen: set when the fuse starts.
    bool cantMove = false;
    /// Moves by hops instead of walking.
    bool canJump = false;
    /// Seconds accumulated towards the next hop.
    float timerJump = 0.0f;
    /// Hop impulse towards the right and towards the left, before × moveSpeed2.
    glm::vec2 velocityRight{0.0f, 0.0f};
    glm::vec2 velocityLeft{0.0f, 0.0f};
    /// Seconds between hops.
    float timeJump = 2.0f;
    /// Run animation event that performs the hop.
    std::string eventJump;

    void Init(int level, EnemyType type) override;
    /// One hop towards the hero.
    virtual void Jump();
    /// Lights the fuse where it lands.
    void OnLanded() override;

protected:
    void OnEnabled() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEntered(Collider& other) override;
    /// Touching the ground (or another enemy's back) makes the next hop possible.
    void OnContactEntered(Collider& other) override;
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
    void State_Complete(TrackEntry& trackEntry) override;

private:
    /// On the ground since its last hop.
    bool grounded_ = false;
    /// The fuse burnt down: the blast replaces the bomber.
    void Explode();
};

}  // namespace gb
