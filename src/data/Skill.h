// One skill of a hero as authored in the hero catalog; the list order of a
// hero's skills is the button order.
#pragma once

#include <string>

#include "core/EnumControl.h"
#include "data/DataSkillLevel.h"
#include "platform/system/Json.h"

namespace gb {

struct Skill {
    SkillTypeName typeName = SkillTypeName::SkillTempest1;
    /// Sprite name of the skill button and upgrade row.
    std::string icon;
    /// Shown by the hero screens; "*" stands for the damage and "@" for
    /// `dataLevel.duration`.
    std::string descript;
    /// The animation loops until `time` seconds have passed.
    bool isLoop = false;
    /// Hits knock targets down.
    bool isFallAll = false;
    /// Hits stun for `timeShock` seconds.
    bool isShock = false;
    float timeShock = 0.0f;
    /// Seconds a looping skill lasts.
    float time = 0.0f;
    /// Authored, not read.
    float speed = 0.0f;
    /// The hero may walk (at half speed) during the skill.
    bool canMove = false;
    DataSkillLevel dataLevel;

    /// Game time of the last use; not saved. The hero sets it to -cooldown
    /// when it loads, so every skill starts ready.
    float usedTime = 0.0f;

    GB_JSON_RECORD(Skill, typeName, icon, descript, isLoop, isFallAll, isShock, timeShock, time, speed, canMove,
                   dataLevel)
};

}  // namespace gb
