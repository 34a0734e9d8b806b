// One turn of a wave: a start delay and the enemies it releases in order.
#pragma once

#include <vector>

#include "level/EnemyInfo.h"
#include "platform/system/Json.h"

namespace gb {

struct TurnEnemy {
    /// Seconds of game time from the start of the turn to its first enemy.
    float timeStart = 1.0f;
    int coinMin = 0;
    int coinMax = 0;
    std::vector<EnemyInfo> listEnemy;

    GB_JSON_RECORD(TurnEnemy, timeStart, coinMin, coinMax, listEnemy)
};

}  // namespace gb
