// A hero's authored skills and its attack-button picture.
#pragma once

#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "data/Skill.h"
#include "platform/system/Json.h"

namespace gb {

struct DataSkillInGame {
    HeroType heroType = HeroType::None;
    std::vector<Skill> listSkill;
    /// Sprite name of the attack button.
    std::string iconAtk;

    GB_JSON_RECORD(DataSkillInGame, heroType, listSkill, iconAtk)
};

}  // namespace gb
