// The checks run on every load of a level file. A kind the game does not
// know (an enemy type, a gate side, an item kind) leaves nothing sensible to
// spawn, so the file is unusable; amounts and times beyond any authored
// level are clamped, so that no file can make a level that never ends or a
// loop that runs for ever.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/EnumControl.h"
#include "level/LevelInfo.h"

namespace gb {

namespace {

/// Longer than any authored wait; a turn waits at most this long.
constexpr float kMaxSeconds = 600.0f;
constexpr int kMaxEnemyLevel = 1000;
constexpr int kMaxCoins = 100000;
/// Far more than any level has; keeps spawning bounded.
constexpr size_t kMaxEnemiesPerTurn = 1000;

void CheckAmount(RecordCheck& check, const std::string& field, float& value, float hi) {
    if (!std::isfinite(value)) {
        check.Fault(field, "not a finite number");
        return;
    }
    check.Clamp(field, value, 0.0f, hi);
}

void CheckEnemyType(RecordCheck& check, const std::string& field, EnemyType type) {
    // 0 marks an entry with no type, which the runner skips.
    check.InRange(field, static_cast<int>(type), 0, static_cast<int>(EnemyType::boss4));
}

}  // namespace

void CheckRecord(const Json& j, LevelInfo& v, RecordCheck& check) {
    // Drop tables are the level checker's to report (--validate-levels); here
    // only what would run away or crash, and a level that could never be
    // won: one without waves, or with a wave or a turn that spawns nothing.
    (void)j;
    if (v.listWave.empty()) check.Fault("listWave", "holds no wave");
    for (size_t w = 0; w < v.listWave.size(); ++w) {
        const std::vector<TurnEnemy>& turns = v.listWave[w].turnEnemy;
        const std::string at = "listWave[" + std::to_string(w) + "].turnEnemy";
        if (turns.empty()) check.Fault(at, "holds no turn");
        for (size_t t = 0; t < turns.size(); ++t) {
            const auto& enemies = turns[t].listEnemy;
            const bool spawns = std::any_of(enemies.begin(), enemies.end(),
                                            [](const EnemyInfo& e) { return static_cast<int>(e.enemyType) != 0; });
            if (!spawns) check.Fault(at + "[" + std::to_string(t) + "].listEnemy", "holds no enemy to spawn");
        }
    }
    for (size_t e = 0; e < v.listEnemyInfo.size(); ++e) {
        EnemyInfoEditor& info = v.listEnemyInfo[e];
        const std::string at = "listEnemyInfo[" + std::to_string(e) + "]";
        CheckEnemyType(check, at + ".enemyType", info.enemyType);
        CheckAmount(check, at + ".damage", info.damage, 1e9f);
        CheckAmount(check, at + ".hp", info.hp, 1e9f);
        check.Clamp(at + ".level", info.level, 0, kMaxEnemyLevel);
    }
    for (size_t w = 0; w < v.listWave.size(); ++w) {
        for (size_t t = 0; t < v.listWave[w].turnEnemy.size(); ++t) {
            TurnEnemy& turn = v.listWave[w].turnEnemy[t];
            const std::string at = "listWave[" + std::to_string(w) + "].turnEnemy[" + std::to_string(t) + "]";
            CheckAmount(check, at + ".timeStart", turn.timeStart, kMaxSeconds);
            check.Clamp(at + ".coinMin", turn.coinMin, 0, kMaxCoins);
            check.Clamp(at + ".coinMax", turn.coinMax, turn.coinMin, kMaxCoins);
            if (turn.listEnemy.size() > kMaxEnemiesPerTurn)
                check.Fault(at + ".listEnemy", "has " + std::to_string(turn.listEnemy.size()) + " enemies");
            for (size_t e = 0; e < turn.listEnemy.size(); ++e) {
                EnemyInfo& enemy = turn.listEnemy[e];
                const std::string where = at + ".listEnemy[" + std::to_string(e) + "]";
                CheckEnemyType(check, where + ".enemyType", enemy.enemyType);
                check.InRange(where + ".posType", static_cast<int>(enemy.posType), static_cast<int>(PositionType::left),
                              static_cast<int>(PositionType::up));
                CheckAmount(check, where + ".timeSpawn", enemy.timeSpawn, kMaxSeconds);
                check.Clamp(where + ".level", enemy.level, 0, kMaxEnemyLevel);
                CheckAmount(check, where + ".HP", enemy.HP, 1e9f);
                CheckAmount(check, where + ".damage", enemy.damage, 1e9f);
                check.Clamp(where + ".numberCoin", enemy.numberCoin, 0, kMaxCoins);
            }
        }
    }
}

}  // namespace gb
