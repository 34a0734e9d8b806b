/*
 * Scans the drop entries in list order; changing listEnemyInfo can invalidate the returned
 * pointer.
 */
#include "level/LevelInfo.h"

namespace gb {

const EnemyInfoEditor* LevelInfo::FindEnemy(EnemyType type) const {
    for (const EnemyInfoEditor& entry : listEnemyInfo)
        if (entry.enemyType == type) return &entry;
    return nullptr;
}

}  // namespace gb
