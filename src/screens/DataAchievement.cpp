/*
 * Finds, filters and removes quests in one list, keeping their order.
 */
#include "screens/DataAchievement.h"

#include <algorithm>

namespace gb {

namespace {
// Returns pointers into the list itself, so changes through them reach the stored quests. Adding
// to the list or calling Remove can invalidate them; fetch them again afterwards.
std::vector<Achievement*> OfType(std::vector<Achievement>& list, AchievementType type) {
    std::vector<Achievement*> out;
    for (Achievement& a : list)
        if (a.achievementType == type) out.push_back(&a);
    return out;
}
}  // namespace

Achievement* DataAchievement::GetAchievement(TypeQuest typeQuest) {
    for (Achievement& a : listAchievement)
        if (a.typeQuest == typeQuest) return &a;
    return nullptr;
}

std::vector<Achievement*> DataAchievement::GetDaily() { return OfType(listAchievement, AchievementType::Daily); }

std::vector<Achievement*> DataAchievement::GetSystem() { return OfType(listAchievement, AchievementType::System); }

void DataAchievement::Remove(TypeQuest typeQuest) {
    std::erase_if(listAchievement, [typeQuest](const Achievement& a) { return a.typeQuest == typeQuest; });
}

}  // namespace gb
