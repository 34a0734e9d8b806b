// The animations of one skill of a hero: the first is the one the skill
// starts with, the rest follow it (intro, loop, outro, catch …).
#pragma once

#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "platform/system/Json.h"

namespace gb {

struct SkillTypeToString {
    SkillTypeName skillType = SkillTypeName::SkillTempest1;
    std::vector<std::string> nameSkill;

    GB_JSON_RECORD(SkillTypeToString, skillType, nameSkill)
};

}  // namespace gb
