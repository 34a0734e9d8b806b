#include "screens/Quest.h"

#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "data/DataControl.h"
#include "data/Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "screens/PopupWidgets.h"
#include "screens/RewardPanel.h"

namespace gb {

namespace {

constexpr int kTagProgress = 0;
constexpr int kTagReward = 1;
constexpr int kTabDaily = 0;
constexpr int kTabSystem = 1;

/// Quests reached by posting their exact target value.
bool IsTargetQuest(TypeQuest t) {
    switch (t) {
        case TypeQuest::CompleteStage:
        case TypeQuest::GetHero3Star:
        case TypeQuest::UpgradeItemMax:
        case TypeQuest::UpgradeSkillMax:
        case TypeQuest::GetHero4Star:
        case TypeQuest::GetHero5Star:
        case TypeQuest::HeroLevelUp: return true;
        default: return false;
    }
}

/// Daily quests that count up to their first target.
bool IsDailyCounter(TypeQuest t) {
    return t == TypeQuest::Win2Play || t == TypeQuest::Sell5ItemDaily || t == TypeQuest::Buy2Coin ||
           t == TypeQuest::CompleteDailyQuest;
}

bool IsKnownQuest(TypeQuest t) {
    const int v = static_cast<int>(t);
    return v >= 0 && v <= static_cast<int>(TypeQuest::HeroLevelUp);
}

}  // namespace

void Quest::RegisterQuest() {
    Settings& settings = Settings::Get();
    if (settings.GetInt(Config::KEY_UPDATE_DATA_QUEST, 0) == 0) {
        Storage::Group together(Storage::Get());
        Utils::DeletFile(Config::DATA_QUEST);
        settings.SetInt(Config::KEY_UPDATE_DATA_QUEST, 1);
        Log::Info("delete file old");
    }
    LoadData();
    ResetDaily();
    OnClickBtnTab(kTabDaily, false);
    isCanRefesh = true;
    if (!subscribed_) {
        EventDispatcher& hub = EventDispatcher::Instance();
        hub.RegisterListener(EventID::Quest, {this, kTagProgress}, [this](const std::any& param) {
            if (const QuestInfo* info = std::any_cast<QuestInfo>(&param)) RegisterAchievement(*info);
        });
        hub.RegisterListener(EventID::Reward, {this, kTagReward}, [this](const std::any& param) {
            if (const TypeQuest* type = std::any_cast<TypeQuest>(&param)) RegisterReward(*type);
        });
        subscribed_ = true;
    }
}

void Quest::ResetDaily() {
    if (!Utils::HasStoredDate(Config::DATA_DATE_TIME_QUEST)) Utils::StoreNow(Config::DATA_DATE_TIME_QUEST);
    if (Utils::GetTimeNowToDayData(Config::DATA_DATE_TIME_QUEST) < Utils::Hours(timeReset)) return;
    Storage::Group together(Storage::Get());
    for (Achievement* a : dataAchievement.GetDaily()) {
        a->currentLevel = 0;
        a->currentValue = 0;
        a->isCompleted = false;
        a->isReward = false;
    }
    SaveData();
    LoadData();
    Utils::StoreNow(Config::DATA_DATE_TIME_QUEST);
    Log::Info("reset daily");
}

void Quest::RegisterAchievement(const QuestInfo& info) {
    const TypeQuest type = info.typeQuest;
    if (!IsKnownQuest(type) || type == TypeQuest::EquipItem) return;
    Achievement* a = dataAchievement.GetAchievement(type);
    if (!a || !a->HasCurrentLevel()) return;
    if (a->isReward) return;
    if (IsTargetQuest(type)) {
        // The value must match exactly; a larger one does not count.
        if (info.value != a->GetLevel()) return;
        a->isReward = true;
    } else if (IsDailyCounter(type)) {
        a->currentValue += info.value;
        // A surplus is not carried over: the daily target is always the first.
        if (a->currentValue >= a->achievementLevel.front().level) a->isReward = true;
    } else if (type == TypeQuest::SellItem) {
        // The count is kept through claims, towards the next level's target.
        a->currentValue += info.value;
        if (a->currentValue >= a->GetLevel()) a->isReward = true;
    } else {
        return;
    }
    SaveData();
    if (refreshRows && isCanRefesh) refreshRows();
}

void Quest::RegisterReward(TypeQuest typeQuest) {
    if (!IsKnownQuest(typeQuest) || typeQuest == TypeQuest::EquipItem) return;
    Achievement* found = dataAchievement.GetAchievement(typeQuest);
    if (!found || !found->HasCurrentLevel()) return;
    // Only a reached target pays, once: a second Reward for the same claim
    // (a double tap, a repeated event) finds it cleared.
    if (!found->isReward || found->isCompleted) {
        Log::Warning("Quest: claim of quest ", static_cast<int>(typeQuest), " ignored, nothing to claim");
        return;
    }
    const int reward = found->GetReward();
    int tab = kTabDaily;
    {
        // The quests, the daily count of claims and the balance land together.
        Storage::Group together(Storage::Get());
        // Posting below may reload nothing, but keep to the id, not the pointer.
        auto quest = [&]() -> Achievement& { return *dataAchievement.GetAchievement(typeQuest); };
        switch (typeQuest) {
            case TypeQuest::CompleteStage:
            case TypeQuest::SellItem:
            case TypeQuest::HeroLevelUp:
                DataControl::SaveDataGem(reward, true);
                quest().isReward = false;
                quest().AddLevel();
                tab = kTabSystem;
                break;
            case TypeQuest::Win2Play:
            case TypeQuest::Buy2Coin:
            case TypeQuest::Sell5ItemDaily:
                EventDispatcher::Instance().PostEvent(EventID::Quest, QuestInfo{TypeQuest::CompleteDailyQuest, 1});
                quest().isReward = false;
                quest().isCompleted = true;
                if (typeQuest == TypeQuest::Sell5ItemDaily) DataControl::SaveDataGem(reward, true);
                else DataControl::SaveDataCoin(reward, true);
                break;
            case TypeQuest::CompleteDailyQuest:
                quest().isReward = false;
                quest().isCompleted = true;
                DataControl::SaveDataGem(reward, true);
                break;
            default:  // the hero-star and maximum-upgrade quests
                DataControl::SaveDataGem(reward, true);
                quest().isCompleted = true;
                tab = kTabSystem;
                break;
        }
        SaveData();
    }
    OnClickBtnTab(tab, true);
}

void Quest::LoadData() {
    try {
        Utils::LoadGameData(Config::DATA_QUEST, dataAchievement);
    } catch (const DataLoadError& e) {
        Log::Error("Quest: ", e.what());
        dataAchievement = DataAchievement{};
    }
}

void Quest::SaveData() { Utils::SaveData(Config::DATA_QUEST, dataAchievement); }

void Quest::OnClickBtnTab(int i, bool isPlaySound) {
    if (isPlaySound) PopupWidgets::Play(TypeClip::click);
    currentTab = i;
    for (int k = 0; k < static_cast<int>(tabQuest.size()); ++k) {
        TabQuestInfo& tab = tabQuest[static_cast<size_t>(k)];
        if (UiImage* img = tab.img.Get()) {
            img->SetSprite(tab.iconBtn[k == i ? 1 : 0]);
            img->SetNativeSize();
        }
    }
    LoadData();
    const bool permanent = i >= 0 && i < static_cast<int>(tabQuest.size())
                               ? tabQuest[static_cast<size_t>(i)].achievementType != AchievementType::Daily
                               : i == kTabSystem;
    listAchievement.clear();
    for (Achievement* a : permanent ? dataAchievement.GetSystem() : dataAchievement.GetDaily())
        listAchievement.push_back(*a);
    if (refreshRows && isCanRefesh) refreshRows();
}

void Quest::OnStart() {
    RewardPanel::BindClose(btnBack.Get(), gameObject(), TypeClip::clickBack);
    for (int k = 0; k < static_cast<int>(tabQuest.size()); ++k)
        if (UiButton* b = tabQuest[static_cast<size_t>(k)].btn.Get()) b->AddListener([this, k] { OnClickBtnTab(k, true); });
    OnClickBtnTab(kTabDaily, false);
}

void Quest::OnEnabled() {
    PopupWidgets::Play(TypeClip::popup);
    if (started()) OnClickBtnTab(kTabDaily, false);
}

Quest::~Quest() {
    // Also for a popup that was never shown (its hooks never ran).
    if (!subscribed_ || !EventDispatcher::HasInstance()) return;
    EventDispatcher::Instance().RemoveListener(EventID::Quest, {this, kTagProgress});
    EventDispatcher::Instance().RemoveListener(EventID::Reward, {this, kTagReward});
}

}  // namespace gb
