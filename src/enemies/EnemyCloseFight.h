// The melee fighter: chases, backs off when allowed, and strikes either by
// switching its hit box on and off at two events of its attack animation or
// by spawning a skill effect at the first one. Also the base of the bosses.
#pragma once

#include <string>

#include "enemies/EnemyControl.h"

namespace gb {

class ObjectTemplate;

class EnemyCloseFight : public EnemyControl {
public:
    /// Attack animation event that starts the strike.
    std::string eventAtt1;
    /// Attack animation event that ends it.
    std::string eventAtt2;
    /// Strike by spawning `effectSkill` instead of switching the hit box.
    bool isUseEffect = false;
    /// The skill effect of the strike (an EffectSkill); not owned.
    const ObjectTemplate* effectSkill = nullptr;
    /// Where the effect is spawned (the enemy itself when empty).
    Handle<GameObject> posCallSkill;

protected:
    void OnUpdate() override;
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
    void State_Complete(TrackEntry& trackEntry) override;

    /// World position of `posCallSkill`.
    glm::vec3 CallSkillPosition() const;
};

}  // namespace gb
