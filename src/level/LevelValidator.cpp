/*
 * Checks level data against the rules the level runner depends on and returns the broken ones as a
 * list of issues instead of stopping at the first. CheckPacked reads each packed file and hands
 * its text to CheckText, which parses it and passes the result to CheckLevel, where the rules are
 * applied. CheckLevel walks waves, turns and enemies first, gathering the enemy types used and
 * whether a boss appears. The checks on templates, drops and bosses come afterwards because they
 * need those totals. The table and the catalog are optional, and the rules that need them are
 * skipped when they are null.
 */
#include "level/LevelValidator.h"

#include <algorithm>
#include <set>

#include "data/DataItem.h"
#include "enemies/EnemyTemplateTable.h"
#include "level/MapControl.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

// Indexed by the numeric value of EnemyType, so the order has to follow the enum. Slot 0 is blank
// because 0 marks an entry without a type.
constexpr const char* kTypeNames[] = {"",        "enemy11", "enemy12", "enemy13", "enemy14", "enemy15", "enemy16",
                                      "enemy21", "enemy22", "enemy23", "enemy31", "enemy32", "enemy33", "enemy41",
                                      "enemy42", "enemy43", "enemy51", "enemy52", "enemy53", "enemy61", "enemy62",
                                      "boss1",   "boss2",   "boss3",   "boss4"};
constexpr int kTypeCount = static_cast<int>(sizeof(kTypeNames) / sizeof(kTypeNames[0]));
// The highest item kind accepted as known. A kind added to the enum after this one is reported as
// unknown until this constant moves.
constexpr int kLastItemKind = static_cast<int>(TypeItem::crytal);

std::string Where(size_t wave, size_t turn) {
    return "wave " + std::to_string(wave) + " turn " + std::to_string(turn);
}

std::string TypeLabel(EnemyType type) {
    const char* name = LevelValidator::EnemyTypeName(type);
    // A value outside the name table still gets a readable label: 30 becomes "type 30".
    return *name ? std::string(name) : "type " + std::to_string(static_cast<int>(type));
}

}  // namespace

const char* LevelValidator::EnemyTypeName(EnemyType type) {
    const int i = static_cast<int>(type);
    return i > 0 && i < kTypeCount ? kTypeNames[i] : "";
}

bool LevelValidator::IsBossType(EnemyType type) {
    // A range test, so it relies on the boss values being consecutive in the enum.
    return static_cast<int>(type) >= static_cast<int>(EnemyType::boss1) &&
           static_cast<int>(type) <= static_cast<int>(EnemyType::boss4);
}

void LevelValidator::Add(std::vector<LevelIssue>& out, const std::string& file, const char* rule,
                         std::string detail) const {
    out.push_back({file, rule, std::move(detail)});
}

std::vector<LevelIssue> LevelValidator::CheckText(const std::string& file, const std::string& text, int number) {
    LevelInfo level;
    std::string error;
    if (!ParseJson(text, level, &error)) {
        std::vector<LevelIssue> out;
        // Text that does not parse gives this single issue. Running the other rules on a level
        // that was not read would only add misleading ones.
        Add(out, file, kParse, error);
        return out;
    }
    return CheckLevel(file, level, number);
}

std::vector<LevelIssue> LevelValidator::CheckLevel(const std::string& file, const LevelInfo& level, int number) {
    std::vector<LevelIssue> out;
    if (level.listWave.empty()) Add(out, file, kNoWaves, "the level has no waves, so it can never be won");
    if (static_cast<int>(level.listWave.size()) > checkpointCount)
        Add(out, file, kTooManyWaves,
            std::to_string(level.listWave.size()) + " waves but the scene has " + std::to_string(checkpointCount) +
                " gates");

    // A set, so a type used by many enemies is reported once per rule, in order of its value.
    std::set<int> used;
    bool hasBoss = false;
    for (size_t w = 0; w < level.listWave.size(); ++w) {
        const auto& turns = level.listWave[w].turnEnemy;
        if (turns.empty()) Add(out, file, kEmptyTurn, "wave " + std::to_string(w) + " has no turns");
        for (size_t t = 0; t < turns.size(); ++t) {
            const TurnEnemy& turn = turns[t];
            const size_t n = turn.listEnemy.size();
            // An empty turn is reported as empty and not as too small as well. For the size limit,
            // take a threshold of 3 and a first turn of 3 enemies: the runner counts a death
            // before it compares, so it sees 2, 1, 0 and never 3. Four enemies are the fewest that
            // bring the count to 3 and start the next turn.
            if (n == 0)
                Add(out, file, kEmptyTurn, Where(w, t) + " has no enemies, so its wave never ends");
            else if (t + 1 < turns.size() && static_cast<int>(n) <= minEnemyToSpawn)
                Add(out, file, kSmallTurn,
                    Where(w, t) + " has " + std::to_string(n) + " enemies; a turn before the last needs more than " +
                        std::to_string(minEnemyToSpawn) + " or the turns after it never start");
            if (turn.timeStart < 0.0f) Add(out, file, kBadValue, Where(w, t) + " has a negative timeStart");
            for (size_t e = 0; e < n; ++e) {
                const EnemyInfo& enemy = turn.listEnemy[e];
                const std::string at = Where(w, t) + " enemy " + std::to_string(e);
                used.insert(static_cast<int>(enemy.enemyType));
                // Either sign is enough: an ordinary type flagged isBoss counts as the boss, and
                // so does a boss type without the flag.
                if (enemy.isBoss || IsBossType(enemy.enemyType)) hasBoss = true;
                if (enemy.timeSpawn < 0.0f) Add(out, file, kBadValue, at + " has a negative timeSpawn");
                if (enemy.level < 1) Add(out, file, kBadValue, at + " has level " + std::to_string(enemy.level));
                // The subtraction is done in long long so that an extreme level cannot overflow
                // int. For level 10 and a spread of 3, enemy levels 7 to 13 pass.
                if (number > 0 && std::abs(static_cast<long long>(enemy.level) - number) > kEnemyLevelSpread)
                    Add(out, file, kEnemyLevel,
                        at + " is level " + std::to_string(enemy.level) + ", too far from level " +
                            std::to_string(number));
            }
        }
    }

    for (int type : used) {
        const EnemyType t = static_cast<EnemyType>(type);
        if (table && !table->GetEnemy(t)) Add(out, file, kNoTemplate, TypeLabel(t) + " has no enemy template");
        if (!level.FindEnemy(t)) Add(out, file, kNoDropEntry, TypeLabel(t) + " has no listEnemyInfo entry");
    }

    bool anyDrop = false;
    for (const EnemyInfoEditor& info : level.listEnemyInfo) {
        for (size_t d = 0; d < info.listItemDrop.size(); ++d) {
            const ItemDrop& drop = info.listItemDrop[d];
            const std::string at = TypeLabel(info.enemyType) + " drop " + std::to_string(d);
            const int kind = static_cast<int>(drop.typeItem);
            if (drop.ratioDrop < 0 || drop.ratioDrop > 100)
                Add(out, file, kBadDrop, at + " has ratioDrop " + std::to_string(drop.ratioDrop) + " (0 to 100)");
            // The kind is tested before the catalog is asked, so an unknown kind gives one issue
            // and no lookup.
            if (kind < 0 || kind > kLastItemKind)
                Add(out, file, kBadDrop, at + " has an unknown typeItem " + std::to_string(kind));
            else if (catalog && !catalog->FindItem(drop.typeItem, drop.itemDetail))
                Add(out, file, kBadDrop,
                    at + " names grade " + std::to_string(static_cast<int>(drop.itemDetail)) +
                        " that the item catalog does not have");
            // Counted from the ratio alone, even when the same entry was reported above.
            if (drop.ratioDrop > 0) anyDrop = true;
        }
    }
    if (number > 0 && !anyDrop) Add(out, file, kNoDrops, "no enemy of the level can drop an item");
    // Levels 7, 14, 21 and so on close a stage. A number of 0 means unknown, and 0 % 7 is 0 too,
    // so the first test is needed to keep such a level out.
    if (number > 0 && number % kLevelsPerStage == 0 && !hasBoss)
        Add(out, file, kNoBoss, "the last level of a stage has no boss");
    return out;
}

std::vector<LevelIssue> LevelValidator::CheckPacked(const Storage& storage, int count) {
    std::vector<LevelIssue> out;
    for (int i = 0; i < count; ++i) {
        const std::string file = MapControl::LevelFileName(i);
        // The packed resource is named without its extension: index 0 gives "level1.json" and then
        // "Data/level1".
        const std::string resource = "Data/" + file.substr(0, file.size() - std::string(".json").size());
        std::optional<std::string> text = storage.ReadPacked(resource);
        if (!text) {
            Add(out, file, kMissing, "no packed level file " + resource + ".json");
            continue;
        }
        // File numbers start at 1 while i starts at 0, so the level-number rules get i + 1.
        std::vector<LevelIssue> issues = CheckText(file, *text, i + 1);
        out.insert(out.end(), issues.begin(), issues.end());
    }
    return out;
}

}  // namespace gb
