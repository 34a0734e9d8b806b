// The per-enemy-type entry of a level: which items such an enemy can drop.
#pragma once

#include <vector>

#include "level/EnemyInfo.h"
#include "level/ItemDrop.h"
#include "platform/system/Json.h"

namespace gb {

struct EnemyInfoEditor {
    EnemyType enemyType = EnemyInfo::kNoEnemyType;
    float damage = 0.0f;
    float hp = 0.0f;
    int level = 0;
    std::vector<ItemDrop> listItemDrop;

    EnemyInfoEditor() = default;
    EnemyInfoEditor(EnemyType enemyType, int level, float damage, float hp)
        : enemyType(enemyType), damage(damage), hp(hp), level(level) {}

    GB_JSON_RECORD(EnemyInfoEditor, enemyType, damage, hp, level, listItemDrop)
};

}  // namespace gb
