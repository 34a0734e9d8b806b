// One wave of a level: the turns fought behind one closed gate.
#pragma once

#include <utility>
#include <vector>

#include "level/TurnEnemy.h"
#include "platform/system/Json.h"

namespace gb {

struct WaveInfo {
    int id = 0;
    std::vector<TurnEnemy> turnEnemy;

    WaveInfo() = default;
    WaveInfo(int id, std::vector<TurnEnemy> turnEnemy) : id(id), turnEnemy(std::move(turnEnemy)) {}

    GB_JSON_RECORD(WaveInfo, id, turnEnemy)
};

}  // namespace gb
