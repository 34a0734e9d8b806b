// The numbers of one skill: damage, cooldown and upgrade price.
#pragma once

#include "platform/system/Json.h"

namespace gb {

struct DataSkillLevel {
    /// Damage in play is attack + attackPer x the skill's upgrade level.
    float attack = 0.0f;
    float attackPer = 0.0f;
    /// Authored, not read.
    float attackMax = 0.0f;
    /// Coins for the next upgrade (the same at every level).
    int coin = 0;
    /// Seconds between two uses.
    float timeCoolDown = 0.0f;
    /// The number a description shows in place of "@".
    int duration = 0;

    DataSkillLevel() = default;
    DataSkillLevel(float attack, float attackPer, float attackMax, float timeCoolDown, int coin, int duration)
        : attack(attack), attackPer(attackPer), attackMax(attackMax), coin(coin), timeCoolDown(timeCoolDown),
          duration(duration) {}

    GB_JSON_RECORD(DataSkillLevel, attack, attackPer, attackMax, coin, timeCoolDown, duration)
};

}  // namespace gb
