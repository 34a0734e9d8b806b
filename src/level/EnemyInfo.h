// One enemy of a turn: what to spawn, where, how strong, and how long the
// turn waits before its next enemy.
#pragma once

#include "core/EnumControl.h"
#include "platform/system/Json.h"

namespace gb {

struct EnemyInfo {
    /// Marks an entry whose file names no enemy type: no template matches
    /// it, so the runner skips it instead of spawning some default enemy.
    static constexpr EnemyType kNoEnemyType = static_cast<EnemyType>(0);

    int id = 0;
    EnemyType enemyType = kNoEnemyType;
    /// `left` spawns at the left gate; `right` and `up` at the right gate.
    PositionType posType = PositionType::left;
    /// Seconds of game time to wait after this enemy before the next one.
    float timeSpawn = 0.0f;
    /// Sets hit points and attack through the progression formulas.
    int level = 0;
    float HP = 1.0f;
    int numberCoin = 1;
    float damage = 0.0f;
    /// A boss entry is spawned at scale 2.
    bool isBoss = false;

    EnemyInfo() = default;
    EnemyInfo(int id, EnemyType enemyType, PositionType posType, float timeSpawn, float damage)
        : id(id), enemyType(enemyType), posType(posType), timeSpawn(timeSpawn), damage(damage) {}

    /// Whether the enemy enters at the left gate (every other side is the right gate).
    bool SpawnsAtLeftGate() const { return posType == PositionType::left; }

    GB_JSON_RECORD(EnemyInfo, id, enemyType, posType, timeSpawn, level, HP, numberCoin, damage, isBoss)
};

}  // namespace gb
