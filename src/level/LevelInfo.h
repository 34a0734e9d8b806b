// The root of a level file ("level" + number + ".json"): its waves in play
// order and the item-drop table per enemy type.
#pragma once

#include <optional>
#include <vector>

#include "level/EnemyInfoEditor.h"
#include "level/WaveInfo.h"
#include "platform/Json.h"

namespace gb {

struct LevelInfo {
    /// As authored; nothing reads it.
    int level = 0;
    std::vector<EnemyInfoEditor> listEnemyInfo;
    std::vector<WaveInfo> listWave;

    /// A copy of the first drop entry for `type`, or nullopt. A copy, because
    /// callers usually ask a LevelInfo that lives only for one expression.
    std::optional<EnemyInfoEditor> FindEnemy(EnemyType type) const;

    GB_JSON_RECORD(LevelInfo, level, listEnemyInfo, listWave)
};

}  // namespace gb
