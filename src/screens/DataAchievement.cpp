/*
 * Looks up quests in the loaded quest book and checks the book after loading. The lookups hand out
 * pointers into listAchievement, so callers edit the stored quests directly. CheckRecord treats a
 * broken structure or an unknown kind as a fault, but pulls numbers that are merely out of range
 * back into it.
 */
#include "screens/DataAchievement.h"

#include <algorithm>
#include <climits>
#include <string>

namespace gb {

namespace {

/// Far more quests and targets than any book has.
constexpr size_t kMaxQuests = 100;
constexpr size_t kMaxTargets = 100;
/// Above any reward the game pays; a claim can never take coins or flood them.
constexpr int kMaxReward = 1000000;

// Keeps the list's order. The pointers hold only while the vector is unchanged: Remove shifts
// later quests forward, so lists fetched earlier must be fetched again.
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

void CheckRecord(const Json& j, DataAchievement& v, RecordCheck& check) {
    check.Require(j, "listAchievement");
    // Separate from the check above, which concerns the key: a list can be present and still be
    // empty.
    if (v.listAchievement.empty()) check.Fault("listAchievement", "holds no quest");
    check.AtMost("listAchievement", v.listAchievement.size(), kMaxQuests);
    for (size_t i = 0; i < v.listAchievement.size(); ++i) {
        Achievement& a = v.listAchievement[i];
        const auto at = [&](const char* field) { return RecordCheck::At("listAchievement", i, field); };
        check.InRange(at("achievementType"), static_cast<int>(a.achievementType), static_cast<int>(AchievementType::Daily),
                      static_cast<int>(AchievementType::System));
        check.InRange(at("typeQuest"), static_cast<int>(a.typeQuest), static_cast<int>(TypeQuest::CompleteStage),
                      static_cast<int>(TypeQuest::HeroLevelUp));
        check.InRange(at("typeReward"), static_cast<int>(a.typeReward), static_cast<int>(TypeReward::Gem),
                      static_cast<int>(TypeReward::Coin));
        if (a.achievementLevel.empty()) check.Fault(at("achievementLevel"), "holds no target");
        check.AtMost(at("achievementLevel"), a.achievementLevel.size(), kMaxTargets);
        for (size_t l = 0; l < a.achievementLevel.size(); ++l) {
            const std::string target = at("achievementLevel") + "[" + std::to_string(l) + "]";
            // With INT_MAX as the upper bound only negative values change: -5 becomes 0.
            check.Clamp(target + ".level", a.achievementLevel[l].level, 0, INT_MAX);
            check.Clamp(target + ".valueReward", a.achievementLevel[l].valueReward, 0, kMaxReward);
        }
        // Three targets allow currentLevel 0 to 2, so a stored 7 becomes 2. An empty list would
        // give an upper bound of -1, hence the guard.
        if (!a.achievementLevel.empty())
            check.Clamp(at("currentLevel"), a.currentLevel, 0, static_cast<int>(a.achievementLevel.size()) - 1);
        check.Clamp(at("currentValue"), a.currentValue, 0, INT_MAX);
    }
}

}  // namespace gb
