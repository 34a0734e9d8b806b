/*
 * Looks up an enemy type's spawn template by a linear scan and refreshes the row count on every
 * call, found or not.
 */
#include "enemies/EnemyTemplateTable.h"

#include "platform/system/Log.h"

namespace gb {

const ObjectTemplate* EnemyTemplateTable::GetEnemy(EnemyType typeEnemy) {
    count_ = static_cast<int>(listEnemy.size());
    for (const DictionaryEnemy& row : listEnemy)
        if (row.typeEnemy == typeEnemy) return row.objectTemplate;
    Log::Warning("EnemyTemplateTable: no template for enemy type ", static_cast<int>(typeEnemy));
    return nullptr;
}

}  // namespace gb
