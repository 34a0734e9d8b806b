// Checks level files for the traps the level runner falls into: a file that
// does not parse, a level without waves, a turn without enemies, a turn that
// is not its wave's last yet has too few enemies to pass the runner's
// threshold (so the turns after it never come), an enemy type without a
// template (it is counted but never spawned, so its wave never ends), an
// enemy type without a drop entry, more waves than the scene has gates, bad
// drop entries; and, over the whole set, missing files, boss levels without a
// boss, enemy levels far from the level's own number and levels that drop
// nothing.
#pragma once

#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "level/CheckpointControl.h"
#include "level/LevelInfo.h"

namespace gb {

struct DataItem;
class EnemyTemplateTable;
class Storage;

/// One broken rule: the file, the rule's name and what is wrong where.
struct LevelIssue {
    std::string file;
    std::string rule;
    std::string detail;
    /// "level3.json: turn-too-small: wave 1 turn 0 has 3 enemies ..."
    std::string Text() const { return file + ": " + rule + ": " + detail; }
};

class LevelValidator {
public:
    // Rule names, as printed.
    static constexpr const char* kParse = "parse-error";
    static constexpr const char* kMissing = "missing-file";
    static constexpr const char* kNoWaves = "no-waves";
    static constexpr const char* kEmptyTurn = "empty-turn";
    static constexpr const char* kSmallTurn = "turn-too-small";
    static constexpr const char* kNoTemplate = "no-template";
    static constexpr const char* kNoDropEntry = "no-drop-entry";
    static constexpr const char* kTooManyWaves = "too-many-waves";
    static constexpr const char* kBadDrop = "bad-drop";
    static constexpr const char* kBadValue = "bad-value";
    static constexpr const char* kNoBoss = "no-boss";
    static constexpr const char* kEnemyLevel = "enemy-level";
    static constexpr const char* kNoDrops = "no-drops";

    /// Levels per stage; the last of each is the boss level.
    static constexpr int kLevelsPerStage = 7;
    /// How far an enemy's level may stray from its level file's number.
    static constexpr int kEnemyLevelSpread = 3;

    /// The runner's threshold for starting the next turn.
    int minEnemyToSpawn = 3;
    /// Gates the level scene holds.
    int checkpointCount = CheckpointControl::kSceneCheckpoints;
    /// The runner's enemy table; without one the template rule is skipped.
    EnemyTemplateTable* table = nullptr;
    /// The item catalog drops are checked against; optional.
    const DataItem* catalog = nullptr;

    /// Checks one level's text. `number` is the level's number from 1 (0
    /// when unknown: the level-number rules are then skipped).
    std::vector<LevelIssue> CheckText(const std::string& file, const std::string& text, int number = 0);
    /// Checks one parsed level.
    std::vector<LevelIssue> CheckLevel(const std::string& file, const LevelInfo& level, int number = 0);
    /// Checks the packed "Data/level1.json" … "Data/level<count>.json".
    std::vector<LevelIssue> CheckPacked(const Storage& storage, int count);

    /// The template name of an enemy type ("enemy11" … "boss4"); "" for a
    /// value that names none.
    static const char* EnemyTypeName(EnemyType type);
    static bool IsBossType(EnemyType type);

private:
    void Add(std::vector<LevelIssue>& out, const std::string& file, const char* rule, std::string detail) const;
};

}  // namespace gb
