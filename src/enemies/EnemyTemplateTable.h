// The scene's table from enemy type to the object template spawned for it.
#pragma once

#include <vector>

#include "enemies/DictionaryEnemy.h"
#include "platform/scene/Component.h"

namespace gb {

class EnemyTemplateTable : public Behaviour {
public:
    std::vector<DictionaryEnemy> listEnemy;

    /// The template of the first row for `typeEnemy`, or null (with a log
    /// line) when the table has none; the runner then skips that enemy.
    const ObjectTemplate* GetEnemy(EnemyType typeEnemy);

    /// Rows in the table at the last lookup.
    int count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace gb
