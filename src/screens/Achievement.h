// One quest of "DataQuest.json": what it counts, its successive targets with
// their rewards, and how far the player has come.
#pragma once

#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "platform/system/Json.h"

namespace gb {

/// Daily quests are reset every day; system ones are permanent achievements.
enum class AchievementType : int32_t {
    Daily = 0,
    System = 1,
};

/// Which currency a quest pays; the row shows its icon.
enum class TypeReward : int32_t {
    Gem = 0,
    Coin = 1,
};

/// One target: a count, or the exact value that must be posted, and its reward.
struct AchievementLevel {
    int level = 0;
    int valueReward = 0;

    GB_JSON_RECORD(AchievementLevel, level, valueReward)
};

struct Achievement {
    int id = 0;
    AchievementType achievementType = AchievementType::Daily;
    TypeQuest typeQuest = TypeQuest::CompleteStage;
    /// Shown with " x " replaced by the current target.
    std::string descript;
    std::vector<AchievementLevel> achievementLevel;
    TypeReward typeReward = TypeReward::Gem;
    /// Index into achievementLevel; never beyond its last entry.
    int currentLevel = 0;
    /// Accumulated count of the counting quests.
    int currentValue = 0;
    /// The current target is reached and can be claimed.
    bool isReward = false;
    /// Stored; nothing reads it.
    bool isClose = false;
    /// Finished: no more claims.
    bool isCompleted = false;

    /// Moves on to the next target, or finishes the quest after the last.
    void AddLevel();
    /// The current target (0 for a quest without levels).
    int GetLevel() const;
    /// The reward of the current target (0 for a quest without levels).
    int GetReward() const;
    /// The description as the player reads it: every " x " becomes the
    /// current target between two spaces.
    std::string Description() const { return Description(descript); }
    /// The same for `text`, the description in the player's language.
    std::string Description(const std::string& text) const;
    /// Whether currentLevel points at a target.
    bool HasCurrentLevel() const {
        return currentLevel >= 0 && currentLevel < static_cast<int>(achievementLevel.size());
    }

    GB_JSON_RECORD(Achievement, id, achievementType, typeQuest, descript, achievementLevel, typeReward, currentLevel,
                   currentValue, isReward, isClose, isCompleted)
};

}  // namespace gb
