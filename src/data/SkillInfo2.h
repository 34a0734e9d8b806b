// Upgrade progress of one skill, an entry of a hero's skill file.
#pragma once

#include "core/EnumControl.h"
#include "platform/system/Json.h"

namespace gb {

struct SkillInfo2 {
    SkillTypeName typeName = SkillTypeName::SkillTempest1;
    int maxLevel = 100;
    int level = 1;

    SkillInfo2() = default;
    SkillInfo2(SkillTypeName typeName, int maxLevel, int level = 1)
        : typeName(typeName), maxLevel(maxLevel), level(level) {}

    GB_JSON_RECORD(SkillInfo2, typeName, maxLevel, level)
};

}  // namespace gb
