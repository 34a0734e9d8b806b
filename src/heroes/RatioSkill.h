// A health threshold of a boss: the boss fires its special attack once when
// its hit points fall to `ratio` × maximum or below.
#pragma once

#include "platform/system/Json.h"

namespace gb {

struct RatioSkill {
    /// Fraction of the boss's maximum hit points, 0 to 1.
    float ratio = 0.0f;
    /// Already fired during this life of the boss.
    bool isCall = false;

    /// True when `currentHp` has reached this threshold of `maxHp`.
    bool Reached(float currentHp, float maxHp) const { return currentHp <= ratio * maxHp; }

    GB_JSON_RECORD(RatioSkill, ratio, isCall)
};

}  // namespace gb
