// One row of the enemy template table: the template spawned for an enemy type.
#pragma once

#include "core/EnumControl.h"

namespace gb {

class ObjectTemplate;

struct DictionaryEnemy {
    /// The enemy's template; its root carries the enemy controller. Not owned.
    const ObjectTemplate* objectTemplate = nullptr;
    EnemyType typeEnemy = EnemyType::enemy11;
};

}  // namespace gb
