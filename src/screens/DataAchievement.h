// "DataQuest.json": every quest, daily and permanent, in display order.
#pragma once

#include <vector>

#include "platform/system/RecordCheck.h"
#include "screens/Achievement.h"

namespace gb {

struct DataAchievement {
    std::vector<Achievement> listAchievement;

    /// The first quest counting `typeQuest`, or null.
    Achievement* GetAchievement(TypeQuest typeQuest);
    /// The daily quests, or the permanent ones, in file order.
    std::vector<Achievement*> GetDaily();
    std::vector<Achievement*> GetSystem();
    /// Removes every quest counting `typeQuest`.
    void Remove(TypeQuest typeQuest);

    GB_JSON_RECORD(DataAchievement, listAchievement)
};

/// The checks every load of "DataQuest.json" runs (see RecordCheck): a book
/// without quests, a quest without targets or of an unknown kind make the
/// file unusable; rewards and counts below 0 and a current level past the
/// last target are clamped.
void CheckRecord(const Json& j, DataAchievement& v, RecordCheck& check);

}  // namespace gb
