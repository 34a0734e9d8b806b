// Blaster, the two-muzzle gun: three shots (the third from the top and the
// bottom muzzle in turn), a flamethrower, two beams that sweep down, homing
// missiles that keep the skill's damage after the skill has ended, and a
// charged blast that kicks him back.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "heroes/PlayerControl.h"
#include "platform/scene/Tween.h"

namespace gb {

class BlasterControl : public PlayerControl {
public:
    /// How far from the camera's x a combo shot flies, world units.
    static constexpr float kShotRange = 6.0f;
    /// Seconds of the slow motion at the third shot.
    static constexpr float kAtk3SlowSeconds = 0.3f;
    /// Where the beams sweep to: Euler z, degrees.
    static constexpr float kBeamSweepZ = -63.0f;

    /// The combo shot and the homing missile (not owned).
    const ObjectTemplate* bulletAtk = nullptr;
    const ObjectTemplate* bulletSkill3 = nullptr;
    /// Seconds the beams take to sweep down.
    float timeRotate = 0.4f;
    /// The blast's recoil, mirrored by facing.
    glm::vec2 velocitySkill4{0.0f};
    /// Event names that start and stop the beams' sweep (template).
    std::string eventEndRotate, eventStartRotate;
    /// The next third shot leaves from the bottom muzzle (point 10).
    bool isAtk3 = false;

    /// Fires a combo shot from `pos` along the facing.
    GameObject* SpawnBullet(const ObjectTemplate* bullet, const glm::vec3& pos);
    /// Launches a homing missile from `pos`: it rises, then hunts.
    GameObject* SpawnBulletSkill3(const glm::vec3& pos);

protected:
    void OnDestroyed() override;
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
    void State_Complete(TrackEntry& trackEntry) override;
    void State_Start(TrackEntry& trackEntry) override;

private:
    void StartRotate();
    void EndRotate();

    Tween rotateFront_, rotateBack_;
};

}  // namespace gb
