#include "level/LevelInfo.h"

namespace gb {

std::optional<EnemyInfoEditor> LevelInfo::FindEnemy(EnemyType type) const {
    for (const EnemyInfoEditor& entry : listEnemyInfo)
        if (entry.enemyType == type) return entry;
    return std::nullopt;
}

}  // namespace gb
