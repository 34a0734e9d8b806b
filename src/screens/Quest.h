// The quest popup: daily quests and permanent achievements in two tabs.
// Everything countable the game does arrives as a Quest event and advances
// the matching quest in "DataQuest.json"; a reached target lights its row's
// Claim, and a claim (a Reward event) pays coins or gems and moves the quest
// on. The popup listens from the home page's start until it is destroyed,
// hidden or not.
//
// A claim changes two files (the quests and the balance) and may count
// towards the daily quest of claiming daily quests; all of it is saved as
// one group (Storage::Group), so a crash never pays a reward twice and never
// marks a quest claimed without paying it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "screens/DataAchievement.h"

namespace gb {

class GameObject;
class UiButton;
class Scene;
class UiImage;
class UiListView;

class Quest : public Behaviour {
public:
    /// One tab and the kind of quests it lists.
    struct TabQuestInfo {
        AchievementType achievementType = AchievementType::Daily;
        Handle<UiButton> btn;
        Handle<UiImage> img;
        /// 0: normal picture, 1: selected.
        std::array<std::string, 2> iconBtn;
    };

    Handle<UiButton> btnBack;
    /// The quests in memory, as last loaded or saved.
    DataAchievement dataAchievement;
    /// Reward icons of the rows (sprite names).
    std::string iconGem = "icon_gem";
    std::string iconCoin = "icon_coin";
    /// Tab 0 lists the daily quests, tab 1 the permanent ones.
    std::vector<TabQuestInfo> tabQuest;
    /// The quests of the tab shown, in file order.
    std::vector<Achievement> listAchievement;
    /// Hours between daily resets.
    float timeReset = 24.0f;
    /// Set once the list was built.
    bool isCanRefesh = false;
    /// The tab shown.
    int currentTab = 0;

    /// Called once by the home page before its first frame: the one-time
    /// reset, the daily reset, the first list and the event subscriptions.
    void RegisterQuest();
    /// Resets the daily quests when `timeReset` hours have passed since the
    /// last reset (at start-up, and again whenever the home page looks at the
    /// clock, HomePage::CheckDays). True when it reset them.
    bool ResetDaily();
    /// Progress from a Quest event.
    void RegisterAchievement(const QuestInfo& info);
    /// A claim from a Reward event.
    void RegisterReward(TypeQuest typeQuest);
    /// Reloads "DataQuest.json".
    void LoadData();
    /// Shows tab `i` (0 daily, 1 permanent), reloading the file.
    void OnClickBtnTab(int i, bool isPlaySound);

    ~Quest() override;

    /// The recycling list of rows.
    Handle<UiListView> listView;

    /// Builds the popup, hidden, under `parent`: the two tabs and the list.
    static Quest* Create(Scene& scene, GameObject* parent);
    /// The row view of quest `index` of the tab shown.
    GameObject* OnGetItemByIndex(UiListView& listView, int index);

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnLateUpdate() override;

private:
    void SaveData();
    /// Redraws the rows shown with the quests as they are now.
    void RefreshRows();
    bool subscribed_ = false;
};

}  // namespace gb
