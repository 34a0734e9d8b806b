/*
 * Runs the victory popup: opening it saves the progress, posts quest events, lists the collected
 * items and plays the entrance, after which the world stands still. Items are gathered through
 * AddItem before the popup opens and are dropped when it closes. OnEnabled remembers the level
 * just won before SaveProgress moves the selection in MapControl on, so Replay can return to it
 * while Next goes by the new selection. The buttons close the popup through Hide, and OnDisabled
 * then starts time again and removes the rows.
 */
#include "screens/Win.h"

#include <algorithm>

#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "data/DataLoadError.h"
#include "data/Utils.h"
#include "level/MapControl.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/ItemCollectWin.h"
#include "screens/LevelFlow.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {

constexpr glm::vec2 kHalfSize{640.0f, 820.0f};
constexpr glm::vec2 kButtonSize{330.0f, 116.0f};
// The item list sits in the right half, clear of the button column.
constexpr glm::vec2 kListOrigin{-20.0f, 10.0f};
constexpr float kItemStepX = 134.0f;
constexpr float kItemStepY = 140.0f;

// Without a dispatcher the event is dropped; it is not kept for later.
void PostQuest(TypeQuest type, int value) {
    if (!EventDispatcher::HasInstance()) return;
    EventDispatcher::Instance().PostEvent(EventID::Quest, QuestInfo{type, value});
}

void SetVisible(const Handle<UiButton>& button, bool visible) {
    if (UiButton* b = button.Get()) b->gameObject().SetActive(visible);
}

}  // namespace

Win* Win::Create(Scene& scene, GameObject* parent) {
    GameObject* root = PopupWidgets::Fill(scene, "Win", parent);
    // Switched off before Win is attached, because OnEnabled saves progress and sets the win state
    // and must not run while the popup is being built.
    root->SetActive(false);
    auto* win = root->AddComponent<Win>();

    GameObject* leftHalf =
        &PopupWidgets::Image(scene, "Left", root, {0, 0}, kHalfSize, "panel_rounded", true)->gameObject();
    for (int i = 0; i < 3; ++i) {
        // Stars stand at x = -230, -130 and -30, the middle one 20 units out of line with its
        // neighbours.
        const float x = -230.0f + 100.0f * i;
        PopupWidgets::Image(scene, "Star", leftHalf, {x, i == 1 ? -335.0f : -315.0f}, {100, 100}, "icon_star");
    }
    PopupWidgets::Localized(
        PopupWidgets::Label(scene, "Cleared", leftHalf, {0, 330}, {560, 70}, 44, "Level cleared!", PopupWidgets::kGold),
        "win.cleared");
    win->left = leftHalf;

    GameObject* rightHalf =
        &PopupWidgets::Image(scene, "Right", root, {0, 0}, kHalfSize, "panel_rounded", true)->gameObject();
    // Centred over the list's second column: x = -20 + 134 = 114.
    PopupWidgets::Localized(PopupWidgets::Label(scene, "ItemsTitle", rightHalf,
                                                {kListOrigin.x + kItemStepX, kListOrigin.y - 110}, {420, 70}, 44,
                                                "Items found", PopupWidgets::kGold),
                            "win.items");
    GameObject* list = PopupWidgets::Element(scene, "ListItem", rightHalf, kListOrigin, {120, 120});
    win->parentListItem = list;
    win->itemViewObj = &ItemCollectWin::Create(scene, list)->gameObject();
    win->emptyText_ = &PopupWidgets::Localized(PopupWidgets::Label(scene, "NoItems", rightHalf,
                                                                   {kListOrigin.x + kItemStepX, kListOrigin.y},
                                                                   {420, 60}, 34, "No items this time"),
                                               "win.noItems")
                           ->gameObject();
    win->right = rightHalf;

    GameObject* banner =
        &PopupWidgets::Image(scene, "Logo", root, {0, 0}, {760, 170}, "banner_gold")->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Title", banner, {0, -4}, {520, 110}, 84, "VICTORY"),
                            "win.title");
    win->logo = banner;

    GameObject* frame = &PopupWidgets::Image(scene, "IconHero", root, {0, 0}, {320, 400}, "portrait_frame")
                             ->gameObject();
    auto* hero = PopupWidgets::Image(scene, "Hero", frame, {0, 0}, {280, 360}, "");
    hero->preserveAspect = true;
    win->imgHero = hero;
    win->iconHero = frame;

    win->btnNext = PopupWidgets::Button(scene, "Next", root, {0, 0}, kButtonSize, "btn_normal", "btn_pressed", "Next");
    win->btnReplay =
        PopupWidgets::Button(scene, "Replay", root, {0, 0}, kButtonSize, "btn_blue", "btn_blue_pressed", "Replay");
    win->btnHome =
        PopupWidgets::Button(scene, "Home", root, {0, 0}, kButtonSize, "btn_orange", "btn_orange_pressed", "Home");
    PopupWidgets::Localized(win->btnNext.Get(), "win.next");
    PopupWidgets::Localized(win->btnReplay.Get(), "win.replay");
    PopupWidgets::Localized(win->btnHome.Get(), "win.home");
    // Placed last, once all the handles that Parts reads are set; the halves, banner, portrait and
    // buttons were all created at {0, 0}.
    ResultEntrance::Place(win->Parts());
    return win;
}

// Gathers the pieces that ResultEntrance places, plays and stops. A missing button becomes an
// empty handle, so the order Next, Replay, Home holds.
ResultParts Win::Parts() const {
    ResultParts parts{left, right, logo, iconHero, {}};
    auto object = [](const Handle<UiButton>& b) { return Handle<GameObject>(b.Get() ? &b->gameObject() : nullptr); };
    parts.buttons = {object(btnNext), object(btnReplay), object(btnHome)};
    return parts;
}

void Win::OnStart() {
    if (UiButton* b = btnHome.Get()) b->AddListener([this] { OnClickBtnHome(); });
    if (UiButton* b = btnNext.Get()) b->AddListener([this] { OnClickBtnNext(); });
    if (UiButton* b = btnReplay.Get()) b->AddListener([this] { OnClickBtnReplay(); });
}

// Repeats of an item raise its count instead of adding an entry: the same item picked up three
// times becomes one row with count 3. Call it before the popup opens, since the rows are built in
// OnEnabled.
void Win::AddItem(int typeItem, int typeItemDetail) {
    auto same = [&](const ItemCollectInfo& e) { return e.typeItem == typeItem && e.typeItemDetail == typeItemDetail; };
    auto it = std::find_if(listItemCollect.begin(), listItemCollect.end(), same);
    if (it != listItemCollect.end())
        ++it->count;
    else
        listItemCollect.emplace_back(typeItem, typeItemDetail, 1);
}

// Makes the buttons respond or not; whether they are visible is left alone.
void Win::SetClick(bool value) {
    for (const Handle<UiButton>* b : {&btnHome, &btnReplay, &btnNext})
        if (UiButton* button = b->Get()) button->interactable = value;
}

void Win::OnEnabled() {
    // An earlier win on the final level may have hidden Next, so it is shown again before the
    // check below.
    SetVisible(btnNext, true);
    if (UiImage* image = imgHero.Get()) image->SetSprite(LevelFlow::HeroPortrait());
    PopupWidgets::Play(TypeClip::win);
    if (GameManager::Ins) GameManager::Ins->gameState = GameState::win;
    PostQuest(TypeQuest::Win2Play, 1);

    MapControl* map = MapControl::Ins;
    // Next, Replay and the stage's completion go by the level that was won:
    // saving the progress already moves the selection on.
    wonLevel_ = map ? map->level : 0;
    wonStage_ = map ? map->stage : 0;
    // Levels are numbered across all stages, from 0. If a stage had 10 levels, level 23 in stage 2
    // would be number 3 within it.
    const int wonInStage = wonLevel_ - kLevelsPerStage * wonStage_;
    // Has to run before the stage count is taken, because it loads dataAllStage.
    SaveProgress();

    const int stageCount = static_cast<int>(dataAllStage.listDataStage.size());
    // Next goes away only after the last level of the last stage: with 3 stages of 10 levels, that
    // is level 29, number 9 in stage 2.
    if (wonStage_ >= stageCount - 1 && wonInStage >= kLevelsPerStage - 1) SetVisible(btnNext, false);

    // The buttons stay dead until the entrance ends. Its callback then freezes the world and
    // enables them together.
    SetClick(false);
    ResultEntrance::Play(Parts(), false, [this] {
        frozen_ = true;
        Time::SetTimeScale(0.0f);
        SetClick(true);
    });

    // A stage record holds one entry past its playable levels, so its last
    // level is the one before that entry. Judged by the level won, this also
    // counts the last stage, where the selection has nowhere to move on to.
    if (map && wonStage_ >= 0 && wonStage_ < stageCount &&
        static_cast<int>(dataAllStage.listDataStage[static_cast<size_t>(wonStage_)].dataLevel.size()) ==
            wonInStage + 2)
        PostQuest(TypeQuest::CompleteStage, wonStage_ + 1);

    // Opening the next level may have stepped past the stage's last one:
    // the selected stage follows, or the next win, the pause title and the
    // level screen would all read the old stage.
    if (map) {
        // With 10 levels per stage, winning level 9 selects level 10 while the stage is still 0;
        // 10 - 0 reaches 10, so the stage becomes 1. In the last stage there is none to follow and
        // it stays.
        const int inStage = map->level - kLevelsPerStage * map->stage;
        if (inStage >= kLevelsPerStage && map->stage + 1 < stageCount) map->stage = map->level / kLevelsPerStage;
    }

    ListItems();
}

void Win::SaveProgress() {
    MapControl* map = MapControl::Ins;
    if (!map) {
        Log::Warning("Win: no map holder; progress not saved");
        return;
    }
    // A failed load must leave before SaveData, or the stored progress would be overwritten with
    // whatever dataAllStage holds at that moment.
    try {
        Utils::LoadGameData(Config::DATA_MAP, dataAllStage);
    } catch (const DataLoadError& e) {
        Log::Error("Win: ", Config::DATA_MAP, " could not be loaded, progress not saved: ", e.what());
        return;
    }
    // OpenNextMap takes the level's number within its stage. The lines after it read map->level
    // again, by then the level to play next.
    dataAllStage.OpenNextMap(map->stage, map->level - kLevelsPerStage * map->stage);
    // The level screen's marker points at the level to play next.
    dataAllStage.currentMapPlaying = map->level;
    // Kept within the existing stages: past the end it stays at the last one, and an empty list
    // gives 0 instead of -1.
    dataAllStage.currentStage = std::min(map->level / kLevelsPerStage,
                                         std::max(0, static_cast<int>(dataAllStage.listDataStage.size()) - 1));
    Utils::SaveData(Config::DATA_MAP, dataAllStage);
}

void Win::ListItems() {
    GameObject* templateRow = itemViewObj.Get();
    GameObject* parent = parentListItem.Get();
    if (!templateRow || !parent) return;
    templateRow->SetActive(true);
    int index = 0;
    for (const ItemCollectInfo& info : listItemCollect) {
        ItemCollectWin* row = ItemCollectWin::Create(scene(), parent);
        row->SetData(info.typeItem, info.typeItemDetail, info.count);
        row->transform().localPosition = glm::vec3((index % kItemsPerLine) * kItemStepX,
                                                   (index / kItemsPerLine) * kItemStepY, 0.0f);
        ++index;
    }
    templateRow->SetActive(false);
    if (GameObject* empty = emptyText_.Get()) empty->SetActive(listItemCollect.empty());
}

// Leaves out the template and rows already marked for destruction. The result is a separate list,
// so OnDisabled can destroy the rows without walking the parent's children at the same time.
std::vector<GameObject*> Win::ListedRows() const {
    std::vector<GameObject*> rows;
    const GameObject* parent = parentListItem.Get();
    if (!parent) return rows;
    for (Transform* child : parent->transform().children()) {
        GameObject& g = child->gameObject();
        if (&g != itemViewObj.Get() && !g.destroyRequested()) rows.push_back(&g);
    }
    return rows;
}

void Win::OnDisabled() {
    ResultEntrance::Stop(Parts());
    // Must be cleared along with the time scale, or OnLateUpdate would stop the world again.
    frozen_ = false;
    Time::SetTimeScale(1.0f);
    // Emptied so that the next level's popup does not list these items again.
    listItemCollect.clear();
    for (GameObject* row : ListedRows()) scene().Destroy(row);
}

// Once frozen, nothing else (a slow motion ending) may start the world again.
void Win::OnLateUpdate() {
    if (frozen_) Time::SetTimeScale(0.0f);
}

void Win::OnClickBtnHome() {
    PopupWidgets::Play(TypeClip::click);
    LevelFlow::ShowHome();
    LevelFlow::CleanLevel();
    // Hiding comes last in each button handler; it leads to OnDisabled, which sets the time scale
    // back to 1.
    Hide();
}

void Win::OnClickBtnReplay() {
    PopupWidgets::Play(TypeClip::click);
    // Level and stage are both put back before the restart, as the win may have moved either one.
    if (MapControl* map = MapControl::Ins) {
        map->level = wonLevel_;
        map->stage = wonStage_;
    }
    LevelFlow::RestartLevel();
    Hide();
}

void Win::OnClickBtnNext() {
    PopupWidgets::Play(TypeClip::click);
    // The background hook is optional and is called only when set. The selection is left as the
    // win moved it, so the restart goes to the next level.
    if (LevelFlow::randBg) LevelFlow::randBg();
    LevelFlow::RestartLevel();
    Hide();
}

void Win::Hide() { gameObject().SetActive(false); }

}  // namespace gb
