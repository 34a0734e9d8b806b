// "DataQuest.json": every quest, daily and permanent, in display order.
#pragma once

#include <vector>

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

}  // namespace gb
