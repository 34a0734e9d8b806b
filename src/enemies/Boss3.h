// The third boss: Boss1's bar, thresholds and death, fighting from range.
// The normal attack is an aimed bolt at the hero. The special attack makes
// the boss vanish into a blizzard that travels `offsetXSkill` the way it
// faces; while it travels the boss is invisible, cannot be hit and does not
// fall, and where the blizzard stops the boss reappears.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "enemies/Boss1.h"

namespace gb {

class ObjectTemplate;

class Boss3 : public Boss1 {
public:
    /// The travelling effect hits this many times as hard as a normal attack.
    static constexpr float kVanishAttackFactor = 2.0f;

    /// The reappearing animation.
    std::string aniSkill2;
    /// How far the vanishing effect travels, world units.
    float offsetXSkill = 5.0f;
    /// The aimed bolt (a BulletEnemy); not owned.
    const ObjectTemplate* bullet = nullptr;
    /// Added to the hero's position when aiming, world units.
    glm::vec3 offsetTarget{0.0f, 0.8f, 0.0f};
    /// Where the vanishing effect starts (the boss itself when empty).
    Handle<GameObject> posSkill2;

    void Init(int level, EnemyType type) override;
    /// Shows or hides the boss: drawing, gravity and body collider together.
    void Show(bool isShow);

protected:
    void OnDisabled() override;
    void OnBossEvent(const std::string& eventName, const std::string& playing) override;
    void OnBossComplete(const std::string& name) override;

private:
    /// Hides the boss in a travelling effect and brings it back where it ends.
    void Vanish();
    /// Drawing, gravity and collider without the sound.
    void SetShown(bool isShow);

    /// Counts the boss's appearances, so that an effect from an earlier one
    /// never brings back the boss it has become since.
    uint32_t appearance_ = 0;
};

}  // namespace gb
