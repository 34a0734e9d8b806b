#include "screens/Quest.h"

#include <algorithm>
#include <climits>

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
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiListView.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/QuestItem.h"
#include "screens/RewardPanel.h"

namespace gb {

namespace {

// The tags tell apart this object's two listeners; the destructor must use the same pairs to
// remove them.
constexpr int kTagProgress = 0;
constexpr int kTagReward = 1;
// Positions in tabQuest, so the tabs must be built in this order.
constexpr int kTabDaily = 0;
constexpr int kTabSystem = 1;

/// The index of the first target of `a`, at or after its current one, that
/// equals `value`; -1 when there is none.
int TargetIndexFrom(const Achievement& a, int value) {
    for (int i = std::max(0, a.currentLevel); i < static_cast<int>(a.achievementLevel.size()); ++i)
        if (a.achievementLevel[static_cast<size_t>(i)].level == value) return i;
    return -1;
}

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

// Event payloads and stored types are plain enum values, so the range is checked before use.
// HeroLevelUp is the upper bound: a type placed after it is refused until the bound is moved.
bool IsKnownQuest(TypeQuest t) {
    const int v = static_cast<int>(t);
    return v >= 0 && v <= static_cast<int>(TypeQuest::HeroLevelUp);
}

/// A count that stops at the largest int instead of overflowing.
int AddCount(int count, int value) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + value, 0, INT_MAX));
}

/// Whether the saved quest book is one this version can go on with: it
/// loads and holds every quest of the packed book. The one-time reset
/// replaces only an older one, so losing the settings (where its flag
/// lives) does not wipe the player's quests.
bool SavedBookIsCurrent() {
    DataAchievement saved, packed;
    try {
        Utils::LoadGameData(Config::DATA_QUEST, saved);
        Utils::LoadPacked(Config::DATA_QUEST, packed);
    } catch (const DataLoadError&) {
        return false;  // logged by the loader
    }
    for (const Achievement& a : packed.listAchievement)
        if (!saved.GetAchievement(a.typeQuest)) return false;
    return true;
}

}  // namespace

namespace {
constexpr glm::vec2 kPanelSize{1520.0f, 860.0f};
constexpr glm::vec2 kTabSize{340.0f, 100.0f};
constexpr glm::vec2 kListSize{1400.0f, 600.0f};
}  // namespace

Quest* Quest::Create(Scene& scene, GameObject* parent) {
    RewardPanel frame = RewardPanel::Create(scene, "Quest", parent, kPanelSize, "quest.title", "QUESTS");
    auto* quest = frame.root->AddComponent<Quest>();
    quest->btnBack = frame.close;
    MenuWidgets::Name(frame.close, "quest.btnBack");
    const struct {
        const char* key;
        const char* english;
        AchievementType type;
    } tabs[] = {{"quest.tabDaily", "Daily", AchievementType::Daily},
                {"quest.tabSystem", "Achievements", AchievementType::System}};
    // The table's order gives the tab indices: 0 is daily and 1 is achievements, matching
    // kTabDaily and kTabSystem.
    for (int k = 0; k < 2; ++k) {
        TabQuestInfo tab;
        tab.achievementType = tabs[k].type;
        UiButton* btn = PopupWidgets::Localized(
            frame.AddTab(scene, k, 2, kTabSize, std::string("Tab") + tabs[k].english, tabs[k].english, 42), tabs[k].key);
        MenuWidgets::Name(btn, "quest.tabQuest." + std::to_string(k));
        tab.btn = btn;
        tab.img = btn->targetImage();
        // Index 0 is the normal picture and 1 the selected one, as OnClickBtnTab picks them.
        tab.iconBtn = {"tab_normal", "tab_selected"};
        quest->tabQuest.push_back(tab);
    }
    GameObject* area = PopupWidgets::Element(scene, "List", frame.panel, {0, 70}, kListSize);
    auto* list = area->AddComponent<UiListView>();
    list->itemSize = {1360.0f, 130.0f};
    list->spacing = 14.0f;
    // The template outlives this call, so it keeps a pointer to the scene, which must live as long
    // as the list can ask for rows.
    Scene* where = &scene;
    list->RegisterTemplate("QuestItem", [where](UiListView& l) { return QuestItem::Create(*where, l.content()); });
    list->onGetItemByIndex = [quest](UiListView& l, int index) { return quest->OnGetItemByIndex(l, index); };
    quest->listView = list;
    return quest;
}

// Fills one row from the open tab's copies. An index outside them still returns a row, but without
// data.
GameObject* Quest::OnGetItemByIndex(UiListView& listView, int index) {
    GameObject* view = listView.NewListViewItem("QuestItem");
    if (index < 0 || index >= static_cast<int>(listAchievement.size())) return view;
    const Achievement& a = listAchievement[static_cast<size_t>(index)];
    if (QuestItem* item = view->GetComponent<QuestItem>()) {
        item->SetData(a.typeReward == TypeReward::Coin ? iconCoin : iconGem, a);
        // The names come from the quest type and not from the row number, so they stay with the
        // quest wherever it is listed.
        const std::string name = std::string("quest.item.") + QuestItem::QuestName(a.typeQuest);
        MenuWidgets::Name(item->btnClame.Get(), name + ".btnClame");
        MenuWidgets::Name(item->txtInfo.Get(), name + ".txtInfo");
        MenuWidgets::Name(item->txtCount.Get(), name + ".txtCount");
        MenuWidgets::Name(item->txtProgress.Get(), name + ".txtProgress");
        MenuWidgets::Name(item->tick.Get(), name + ".tick");
    }
    return view;
}

void Quest::RegisterQuest() {
    Settings& settings = Settings::Get();
    if (settings.GetInt(Config::KEY_UPDATE_DATA_QUEST, 0) == 0) {
        Storage::Group together(Storage::Get());
        if (SavedBookIsCurrent()) {
            Log::Info("Quest: the saved quest book holds every quest of this version; kept");
        } else {
            Utils::DeletFile(Config::DATA_QUEST);
            Log::Info("delete file old");
        }
        settings.SetInt(Config::KEY_UPDATE_DATA_QUEST, 1);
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

bool Quest::ResetDaily() {
    if (!Utils::HasStoredDate(Config::DATA_DATE_TIME_QUEST)) Utils::StoreNow(Config::DATA_DATE_TIME_QUEST);
    if (Utils::GetTimeNowToDayData(Config::DATA_DATE_TIME_QUEST) < Utils::Hours(timeReset)) return false;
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
    return true;
}

void Quest::RegisterAchievement(const QuestInfo& info) {
    const TypeQuest type = info.typeQuest;
    if (!IsKnownQuest(type) || type == TypeQuest::EquipItem) return;
    Achievement* a = dataAchievement.GetAchievement(type);
    if (!a || !a->HasCurrentLevel()) return;
    if (IsTargetQuest(type)) {
        // The value must match a target exactly; a larger one does not count.
        // A later target met while the current one waits for its claim is
        // remembered, as the number of targets met (in currentValue, which
        // these quests do not count with), and lights when its turn comes.
        const int index = TargetIndexFrom(*a, info.value);
        if (index < 0) return;
        const bool lights = index == a->currentLevel && !a->isReward;
        if (!lights && index + 1 <= a->currentValue) return;
        if (lights) a->isReward = true;
        a->currentValue = std::max(a->currentValue, index + 1);
    } else if (a->isReward) {
        return;
    } else if (IsDailyCounter(type)) {
        a->currentValue = AddCount(a->currentValue, info.value);
        // A surplus is not carried over: the daily target is always the first.
        if (a->currentValue >= a->achievementLevel.front().level) a->isReward = true;
    } else if (type == TypeQuest::SellItem) {
        // The count is kept through claims, towards the next level's target.
        a->currentValue = AddCount(a->currentValue, info.value);
        if (a->currentValue >= a->GetLevel()) a->isReward = true;
    } else {
        return;
    }
    SaveData();
    RefreshRows();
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
                // A target met while this one waited is claimable now.
                if (typeQuest != TypeQuest::SellItem && !quest().isCompleted &&
                    quest().currentLevel < quest().currentValue)
                    quest().isReward = true;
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

// Updates the shown rows in place after progress. The set and order of rows stay as they are; only
// OnClickBtnTab rebuilds them.
void Quest::RefreshRows() {
    if (!isCanRefesh) return;
    // The rows show the tab's copies; take the changed quest into them.
    for (Achievement& shown : listAchievement)
        if (const Achievement* now = dataAchievement.GetAchievement(shown.typeQuest)) shown = *now;
    if (UiListView* list = listView.Get()) list->RefreshAllShownItem();
}

// Replaces the whole working set, so pointers taken from it earlier must not be used afterwards.
// If the stored data cannot be read, the error is logged and the quests start from their defaults.
void Quest::LoadData() {
    try {
        Utils::LoadGameData(Config::DATA_QUEST, dataAchievement);
    } catch (const DataLoadError& e) {
        Log::Error("Quest: ", e.what());
        dataAchievement = DataAchievement{};
    }
}

void Quest::SaveData() { Utils::SaveData(Config::DATA_QUEST, dataAchievement); }

// Highlights tab i, reloads the quests and copies those of the tab into listAchievement. The rows
// are redrawn only once RegisterQuest has set isCanRefesh.
void Quest::OnClickBtnTab(int i, bool isPlaySound) {
    if (isPlaySound) PopupWidgets::Play(TypeClip::click);
    currentTab = i;
    for (int k = 0; k < static_cast<int>(tabQuest.size()); ++k) {
        TabQuestInfo& tab = tabQuest[static_cast<size_t>(k)];
        RewardPanel::ShowTab(tab.btn.Get(), tab.img.Get(), tab.iconBtn[k == i ? 1 : 0]);
    }
    LoadData();
    // The tab's own type decides. An index without a tab, as when none have been built, falls back
    // to comparing with kTabSystem.
    const bool permanent = i >= 0 && i < static_cast<int>(tabQuest.size())
                               ? tabQuest[static_cast<size_t>(i)].achievementType != AchievementType::Daily
                               : i == kTabSystem;
    listAchievement.clear();
    // Copies, not pointers, so that the rows' data survives the next LoadData.
    for (Achievement* a : permanent ? dataAchievement.GetSystem() : dataAchievement.GetDaily())
        listAchievement.push_back(*a);
    if (UiListView* list = listView.Get(); list && isCanRefesh) {
        list->SetListItemCount(static_cast<int>(listAchievement.size()));
        list->RefreshAllShownItem();
    }
}

void Quest::OnStart() {
    RewardPanel::BindClose(btnBack.Get(), gameObject(), TypeClip::clickBack);
    // k is captured by value, so each button keeps its own tab index.
    for (int k = 0; k < static_cast<int>(tabQuest.size()); ++k)
        if (UiButton* b = tabQuest[static_cast<size_t>(k)].btn.Get()) b->AddListener([this, k] { OnClickBtnTab(k, true); });
    OnClickBtnTab(kTabDaily, false);
}

void Quest::OnLateUpdate() {
    UiListView* list = listView.Get();
    const UiRect* area = list ? list->GetComponent<UiRect>() : nullptr;
    if (!area) return;
    // Rows are placed for this frame first, then those reaching past the
    // list's edges fade out (the canvas does not clip), and only whole rows
    // take touches.
    list->UpdateViews();
    const Rect box = area->CanvasBounds();
    for (const auto& [index, view] : list->shownItems()) {
        const UiRect* rect = view->GetComponent<UiRect>();
        UiGroup* group = view->GetComponent<UiGroup>();
        if (!rect || !group) continue;
        const Rect row = rect->CanvasBounds();
        // Pixels by which the row passes the list's top or bottom edge, whichever is more; 0 when
        // it lies fully inside.
        const float over = std::max({0.0f, box.y - row.y, (row.y + row.height) - (box.y + box.height)});
        // Fully faded once half the row is outside: a 130 high row that is 32.5 pixels over has
        // alpha 0.5, and from 65 pixels on it has 0.
        group->alpha = std::clamp(1.0f - over / (row.height * 0.5f), 0.0f, 1.0f);
        // Half a pixel of tolerance keeps a row that only just touches the edge usable despite
        // rounding.
        group->interactable = group->blocksRaycasts = over <= 0.5f;
    }
}

void Quest::OnEnabled() {
    PopupWidgets::Play(TypeClip::popup);
    // On the first showing OnStart selects the daily tab itself; later showings return to it here.
    if (started()) OnClickBtnTab(kTabDaily, false);
}

// The listeners capture this, so they must be removed before the object goes. HasInstance is asked
// first, because at shutdown the dispatcher may already be gone.
Quest::~Quest() {
    // Also for a popup that was never shown (its hooks never ran).
    if (!subscribed_ || !EventDispatcher::HasInstance()) return;
    EventDispatcher::Instance().RemoveListener(EventID::Quest, {this, kTagProgress});
    EventDispatcher::Instance().RemoveListener(EventID::Reward, {this, kTagReward});
}

}  // namespace gb
