// Archer, the bow: three quick arrows, an exploding arrow, a burning arrow
// that leaves a fire on its first enemy, a volley of three that bounce off
// the ground, and a heavy piercing shot that kicks her back.
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "heroes/PlayerControl.h"

namespace gb {

class ArcherControl : public PlayerControl {
public:
    /// How far from the camera's x the arrows fly, world units.
    static constexpr float kComboArrowRange = 6.0f;
    static constexpr float kSkillArrowRange = 10.0f;
    /// Height the ground point is held at, world units.
    static constexpr float kGroundY = -1.87f;

    /// A child point kept at ground height under the hero.
    Transform* posHero = nullptr;
    /// The combo arrow (not owned).
    const ObjectTemplate* bulletAtk = nullptr;
    /// Launch angles of the skill-3 volley, degrees.
    std::array<float, 3> angleBullet{0.0f, 0.0f, 0.0f};
    /// eventSlow's push when facing right (Atk3) and left (Atk4), given as
    /// they are; and the heavy shot's recoil, mirrored by facing.
    glm::vec2 velocityAtk3{0.0f}, velocityAtk4{0.0f}, velocitySkill4{0.0f};

    /// Fires `bullet` from `pos`: straight along the facing when `angle` is 0,
    /// else tilted by `angle` degrees; straight arrows end `maxDistane` from the camera.
    GameObject* SpawnBullet(const ObjectTemplate* bullet, const glm::vec3& pos, float angle, float maxDistane);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
    void State_Complete(TrackEntry& trackEntry) override;
    void State_Start(TrackEntry& trackEntry) override;

private:
    void FireSkillArrow(size_t slot, size_t point);
};

}  // namespace gb
