// One step of a hero's normal-attack combo.
#pragma once

#include "platform/system/Json.h"

namespace gb {

struct DataNormalAttack {
    /// The step knocks its targets down.
    bool isFall = false;
    /// The step's damage is uniform in [attPerMin, attPerMax] percent of the
    /// hero's attack.
    float attPerMin = 0.0f;
    float attPerMax = 0.0f;

    DataNormalAttack() = default;
    DataNormalAttack(float attPerMin, float attPerMax) : attPerMin(attPerMin), attPerMax(attPerMax) {}

    GB_JSON_RECORD(DataNormalAttack, isFall, attPerMin, attPerMax)
};

}  // namespace gb
