// The fourth boss: Boss1's bar, thresholds and death. The normal attack is
// an aimed fireball at the hero; the special attack smashes the ground with
// a large hit box at twice the normal strength, over an eruption that is
// only for show.
#pragma once

#include <glm/glm.hpp>

#include "enemies/Boss1.h"

namespace gb {

class ObjectTemplate;

class Boss4 : public Boss1 {
public:
    /// The smash hits this many times as hard as a normal attack.
    static constexpr float kSmashAttackFactor = 2.0f;

    /// The aimed fireball (a BulletEnemy); not owned.
    const ObjectTemplate* bullet = nullptr;
    /// Added to the hero's position when aiming, world units.
    glm::vec3 offsetTarget{0.0f, 0.8f, 0.0f};

protected:
    void OnBossEvent(const std::string& eventName, const std::string& playing) override;
    void OnBossComplete(const std::string& name) override;
};

}  // namespace gb
