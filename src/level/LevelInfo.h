// The root of a level file ("level" + number + ".json"): its waves in play
// order and the item-drop table per enemy type.
#pragma once

#include <vector>

#include "level/EnemyInfoEditor.h"
#include "level/WaveInfo.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

struct LevelInfo {
    /// As authored; nothing reads it.
    int level = 0;
    std::vector<EnemyInfoEditor> listEnemyInfo;
    std::vector<WaveInfo> listWave;

    /// The first drop entry for `type`, or null. It lives as long as this
    /// LevelInfo.
    const EnemyInfoEditor* FindEnemy(EnemyType type) const;

    GB_JSON_RECORD(LevelInfo, level, listEnemyInfo, listWave)
};

/// The checks every load of a level file runs (see RecordCheck): unknown
/// kinds make the file unusable, absurd amounts and times are clamped.
void CheckRecord(const Json& j, LevelInfo& v, RecordCheck& check);

}  // namespace gb
