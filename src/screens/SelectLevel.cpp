/*
 * Takes the player from a stage's level buttons through the hero picker to the start of a fight.
 * Three pages serve any number of stages: they stand for the stages before, at and after
 * `currentStage`, and OnClickBtnNext and OnClickBtnPre move the far page round to the other end,
 * refill all three with LoadData and let Slide move the grid that holds them. `dataAllStage` is
 * this screen's copy of the saved map, read on every opening and again before a fight is saved.
 * `typeHeroSelect` is the chosen hero, while `typeHeroSelectTemp` is the one the buy popup is
 * about.
 */
#include "screens/SelectLevel.h"

#include <algorithm>

#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/DataLoadError.h"
#include "data/HeroInfo.h"
#include "data/Localize.h"
#include "data/Utils.h"
#include "heroes/SwipeManager.h"
#include "level/MapControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "platform/ui/PopupLayer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiListView.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "screens/ButtonLevelInfo.h"
#include "screens/GridViewSelectHero.h"
#include "screens/HeroSelectInfo.h"
#include "screens/HomePage.h"
#include "screens/LevelFlow.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/StageInfo.h"
#include "screens/Win.h"
#include "world/SoundManager.h"

namespace gb {

namespace {

constexpr Color kShade(0.03f, 0.04f, 0.09f, 0.80f);
constexpr glm::vec2 kPickerSize{1560, 900};
constexpr glm::vec2 kRowSize{800, 124};
constexpr float kDeniedVolume = 0.6f;

// Reports quest progress as an event, so this screen needs no access to the quests themselves.
void PostQuest(TypeQuest type, int value) {
    EventDispatcher::Instance().PostEvent(EventID::Quest, QuestInfo{type, value});
}

}  // namespace

SelectLevel* SelectLevel::Create(Scene& scene, GameObject* canvas, GameObject* popupLayer) {
    GameObject* root = PopupWidgets::Fill(scene, "SelectLevel", canvas);
    root->SetActive(false);
    auto* screen = root->AddComponent<SelectLevel>();
    PopupWidgets::Shade(scene, root, kShade);

    GameObject* banner =
        &PopupWidgets::Image(scene, "Banner", root, {0, -440}, {720, 160}, "title_ribbon")->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Title", banner, {0, -8}, {600, 100}, 64, "SELECT LEVEL"),
                            "selectLevel.title");
    screen->btnBack = MenuWidgets::RoundButton(scene, "selectLevel.btnBack", root, {-840, -440}, 120,
                                               "btn_round_purple", "icon_back");
    PopupWidgets::PinToSide(&screen->btnBack->gameObject());

    GameObject* grid = PopupWidgets::Fill(scene, "GridMap", root);
    screen->gridMap = grid;
    // The order of creation matters: Pages returns the children in sibling order, and the rest of
    // the code takes that as left to right.
    for (const char* name : {"Page0", "Page1", "Page2"}) StageInfo::Create(scene, grid, name);

    // Both arrows share one picture, which a negative x scale mirrors for the left side. The
    // object is returned, not the button, because the arrows are shown and hidden as a whole.
    auto arrow = [&](const char* name, float x, bool flip) {
        UiButton* b = MenuWidgets::RoundButton(scene, name, root, {x, 60}, 140, "btn_round_gold", "icon_arrow");
        if (flip)
            if (UiImage* icon = MenuWidgets::IconOf(b)) icon->transform().localScale = glm::vec3(-1.0f, 1.0f, 1.0f);
        return PopupWidgets::PinToSide(&b->gameObject());
    };
    screen->btnPre = arrow("selectLevel.btnPre", -850, true);
    screen->btnNext = arrow("selectLevel.btnNext", 850, false);

    GameObject* marker = &PopupWidgets::Image(scene, "PosCurMap", root, {0, 0}, {80, 100}, "level_marker")->gameObject();
    marker->SetActive(false);
    screen->posCurMap = marker;
    // The level buttons reach the marker through this static, so a later screen's marker would
    // replace this one.
    ButtonLevelInfo::posCurMap = marker;

    // The hero picker over the pages.
    GameObject* picker = PopupWidgets::Fill(scene, "SelectHero", root);
    // The picker is a child of this screen and disappears with it, unlike the buy popup below,
    // which hangs under `popupLayer`.
    picker->SetActive(false);
    screen->selectHero = picker;
    PopupWidgets::Shade(scene, picker, kShade);
    GameObject* panel =
        &PopupWidgets::Image(scene, "Panel", picker, {0, 30}, kPickerSize, "panel_rounded", true)->gameObject();
    GameObject* header = &PopupWidgets::Image(scene, "Header", panel, {0, -kPickerSize.y / 2 + 6}, {640, 140},
                                              "banner_gold")
                              ->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Title", header, {0, -4}, {560, 90}, 56, "CHOOSE HERO"),
                            "selectLevel.pickHero");
    // Forty pixels in from the panel's corner, which for 1560 by 900 is {740, -410}.
    screen->btnClose = MenuWidgets::RoundButton(scene, "selectLevel.btnClose", panel,
                                                {kPickerSize.x / 2 - 40, -kPickerSize.y / 2 + 40}, 110,
                                                "btn_round_red", "icon_close");

    GameObject* listObject = PopupWidgets::Element(scene, "ListHero", panel, {-320, 50}, {860, 700});
    auto* list = listObject->AddComponent<UiListView>();
    list->axis = UiListView::Axis::Vertical;
    list->itemSize = kRowSize;
    // Rows follow each other every 136 pixels (124 high plus the gap), so about five fit into the
    // 700 pixel window.
    list->spacing = 12;
    list->padding = 6;
    Scene* scenePtr = &scene;
    list->RegisterTemplate("Item0", [scenePtr](UiListView& l) {
        return HeroSelectInfo::CreateView(*scenePtr, l.content(), l.itemSize);
    });
    auto* gridView = listObject->AddComponent<GridViewSelectHero>();
    gridView->list = list;
    gridView->rows = listObject->AddComponent<ListHeroSelect>();
    screen->grid = gridView;

    GameObject* frame =
        &PopupWidgets::Image(scene, "HeroFrame", panel, {420, -40}, {420, 500}, "portrait_frame")->gameObject();
    screen->imgSelected = PopupWidgets::Image(scene, "Hero", frame, {0, 0}, {380, 460}, "");
    screen->imgSelected->preserveAspect = true;
    screen->txtSelected =
        PopupWidgets::Label(scene, "HeroName", panel, {420, 240}, {420, 70}, 54, "", PopupWidgets::kGold);
    MenuWidgets::Name(screen->txtSelected.Get(), "selectLevel.txtHero");
    screen->btnFight = PopupWidgets::Button(scene, "selectLevel.btnFight", panel, {420, 350}, {400, 120},
                                            "btn_normal", "btn_pressed", "FIGHT", 60);
    PopupWidgets::Localized(screen->btnFight.Get(), "selectLevel.fight");
    MenuWidgets::Name(screen->btnFight.Get(), "selectLevel.btnFight");

    // The buy confirmation, a popup above the picker.
    GameObject* tab = PopupWidgets::Fill(scene, "TabBuyHero", popupLayer);
    tab->SetActive(false);
    screen->tabBuyHero = tab;
    GameObject* box = &PopupWidgets::Image(scene, "Panel", tab, {0, 0}, {960, 560}, "panel_rounded", true)->gameObject();
    GameObject* boxHeader =
        &PopupWidgets::Image(scene, "Header", box, {0, -270}, {620, 140}, "banner_red")->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Title", boxHeader, {0, -4}, {560, 90}, 50, "UNLOCK HERO"),
                            "selectLevel.confirmTitle");
    // This text and the cost stay empty until FillConfirm writes them, which also replaces the
    // currency icon.
    screen->txtConfirm = PopupWidgets::Label(scene, "Confirm", box, {0, -80}, {860, 120}, 48, "");
    MenuWidgets::Name(screen->txtConfirm.Get(), "selectLevel.txtConfirm");
    screen->imgGemCoin = PopupWidgets::Image(scene, "Currency", box, {-60, 40}, {90, 90}, "icon_gem");
    screen->txtCost = PopupWidgets::Label(scene, "Cost", box, {60, 40}, {200, 80}, 60, "", PopupWidgets::kGold,
                                          TextAlignH::Left);
    MenuWidgets::Name(screen->txtCost.Get(), "selectLevel.txtCost");
    screen->btnYes = PopupWidgets::Button(scene, "Yes", box, {-200, 190}, {320, 112}, "btn_normal", "btn_pressed", "Yes");
    PopupWidgets::Localized(screen->btnYes.Get(), "selectLevel.yes");
    MenuWidgets::Name(screen->btnYes.Get(), "selectLevel.btnYes");
    screen->btnNo = PopupWidgets::Button(scene, "No", box, {200, 190}, {320, 112}, "btn_red", "btn_red_pressed", "No");
    PopupWidgets::Localized(screen->btnNo.Get(), "selectLevel.no");
    MenuWidgets::Name(screen->btnNo.Get(), "selectLevel.btnNo");
    return screen;
}

void SelectLevel::OnCreated() { Ins = this; }

void SelectLevel::OnDestroyed() {
    // A screen created later may have taken over `Ins` already, and then it must stay.
    if (Ins == this) Ins = nullptr;
}

// Opens and closes a popup. Closing asks the parent: if it carries a PopupLayer, the layer does
// the hiding, otherwise the popup is simply switched off. A null popup is ignored.
void SelectLevel::ShowPopup(GameObject* popup, bool show) {
    if (!popup) return;
    if (show) {
        HomePage::ShowOnTop(popup);
        return;
    }
    PopupLayer* layer = popup->transform().parent() ? popup->transform().parent()->gameObject().GetComponent<PopupLayer>()
                                                    : nullptr;
    if (layer)
        layer->Hide(popup);
    else
        popup->SetActive(false);
}

void SelectLevel::OnStart() {
    if (UiButton* b = btnBack.Get())
        b->AddListener([this] {
            PopupWidgets::Play(TypeClip::clickBack);
            gameObject().SetActive(false);
        });
    if (UiButton* b = btnFight.Get()) b->AddListener([this] { OnClickBtnFight(); });
    if (UiButton* b = btnClose.Get()) b->AddListener([this] { OnclickBtnClose(); });
    if (UiButton* b = btnYes.Get()) b->AddListener([this] { OnClickBuyHero(); });
    if (UiButton* b = btnNo.Get())
        b->AddListener([this] {
            PopupWidgets::Play(TypeClip::clickBack);
            ShowPopup(tabBuyHero.Get(), false);
        });
    if (GameObject* n = btnNext.Get())
        if (UiButton* b = n->GetComponent<UiButton>()) b->AddListener([this] { OnClickBtnNext(); });
    if (GameObject* p = btnPre.Get())
        if (UiButton* b = p->GetComponent<UiButton>()) b->AddListener([this] { OnClickBtnPre(); });
    const int stored = Settings::Exists() ? Settings::Get().GetInt(Config::DATA_HERO_SELECT, 3) : 3;
    // The stored number may be anything, so it is checked before the cast; one outside the range
    // leaves `typeHeroSelect` as it was. The call below runs either way, to fill the picture and
    // the name.
    if (stored > 0 && stored < static_cast<int>(HeroType::End)) typeHeroSelect = static_cast<HeroType>(stored);
    SetSelectedHero(typeHeroSelect);
}

// Adds the stages which the packed map has beyond the saved one, once per player. The flag in the
// settings makes later calls return early.
void SelectLevel::MergeStages() {
    if (!Settings::Exists()) return;
    Settings& settings = Settings::Get();
    if (settings.GetInt(Config::KEY_UPDATE_LEVEL, 0) != 0) return;
    // The merged map and the flag that it was merged land together. The
    // packed map is read without copying it over the saved one (a crash
    // right after would have lost the player's progress, and the next save
    // would have kept the packed map as the backup).
    Storage::Group together(Storage::Get());
    settings.SetInt(Config::KEY_UPDATE_LEVEL, 1);
    try {
        DataAllStage saved;
        DataAllStage packed;
        Utils::LoadGameData(Config::DATA_MAP, saved);
        Utils::LoadPacked(Config::DATA_MAP, packed);
        // Starts at the saved count, so stages with the player's progress are left untouched: with
        // 4 saved and 6 packed, indices 4 and 5 are appended. A saved map that is as long or
        // longer gains nothing.
        for (size_t i = saved.listDataStage.size(); i < packed.listDataStage.size(); ++i)
            saved.listDataStage.push_back(packed.listDataStage[i]);
        Utils::SaveData(Config::DATA_MAP, saved);
    } catch (const DataLoadError& e) {
        Log::Error("SelectLevel: stage merge skipped: ", e.what());
    }
}

// Prepares the screen for each opening. The merge has to come before the load, or the added stages
// would be missing from `dataAllStage`; the pages are placed before LoadData fills them.
void SelectLevel::OnEnabled() {
    MergeStages();
    PopupWidgets::Play(TypeClip::popup);
    try {
        Utils::LoadGameData(Config::DATA_MAP, dataAllStage);
    } catch (const DataLoadError& e) {
        // A failed load does not stop the screen, which goes on with what `dataAllStage` holds. If
        // that is empty, `numberStage` is 0 and LoadData switches every page off.
        Log::Error("SelectLevel: ", Config::DATA_MAP, " could not be loaded: ", e.what());
    }
    numberStage = static_cast<int>(dataAllStage.listDataStage.size());
    if (!stageChosen_ && numberStage > 0) {
        // A new run opens where the player left off, not on the first stage.
        stageChosen_ = true;
        // Happens on the first opening that finds stages; later ones keep the page the player
        // turned to. The test for `numberStage > 0` is needed, as clamp is undefined when its
        // upper limit lies below the lower.
        currentStage = std::clamp(MarkedLevel() / Win::kLevelsPerStage, 0, numberStage - 1);
    }
    // Set afresh because the screen may have been closed in the middle of a slide or with the
    // picker open.
    isSelect = false;
    canSwipe = true;
    if (GameObject* picker = selectHero.Get()) picker->SetActive(false);
    // Both arrows start shown; the ends of the stage list hide one.
    if (GameObject* n = btnNext.Get()) n->SetActive(currentStage < numberStage - 1);
    if (GameObject* p = btnPre.Get()) p->SetActive(currentStage > 0);
    std::vector<StageInfo*> pages = Pages();
    if (!pages.empty()) posY = pages[0]->transform().localPosition.y;
    // Pages stand at their stage number times `offset`, and the grid is shifted back by
    // `currentStage` times `offset`. For stage 2 the pages are at 1, 2 and 3 offsets and the grid
    // moves by -2, so the middle page ends up at `posXStart`.
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i]->transform().localPosition =
            glm::vec3(offset * static_cast<float>(currentStage - 1 + static_cast<int>(i)), posY, 0.0f);
    if (GameObject* g = gridMap.Get()) {
        // A slide still running would go on moving the grid away from the position set next.
        TweenManager::Get().KillAll(g);
        g->transform().localPosition.x = posXStart - offset * static_cast<float>(currentStage);
    }
    LoadData();
}

// Reads the pages from the hierarchy each time, so the result follows every SetSiblingIndex made
// while turning pages. Children without a StageInfo are passed over.
std::vector<StageInfo*> SelectLevel::Pages() const {
    std::vector<StageInfo*> pages;
    if (GameObject* g = gridMap.Get())
        for (Transform* child : g->transform().children())
            if (StageInfo* info = child->gameObject().GetComponent<StageInfo>()) pages.push_back(info);
    return pages;
}

// Finds the level to mark: the last one played, or the nearest open one before it. Levels count
// from 0 through all stages, so with 10 per stage level 23 would be the fourth level of the third
// stage. If 12 was played but 12 and 11 are shut, the walk ends at 10. Level 0 is returned without
// a test, and a negative value counts as 0.
int SelectLevel::MarkedLevel() const {
    const int perStage = Win::kLevelsPerStage;
    // Both the stage and the level in it must have status 1. An index past the end of either list
    // counts as shut, so a number too large for the map is walked back as well.
    auto open = [&](int level) {
        const size_t stage = static_cast<size_t>(level / perStage);
        if (stage >= dataAllStage.listDataStage.size()) return false;
        const std::vector<DataLevel>& levels = dataAllStage.listDataStage[stage].dataLevel;
        const size_t inStage = static_cast<size_t>(level % perStage);
        return dataAllStage.listDataStage[stage].status == 1 && inStage < levels.size() && levels[inStage].status == 1;
    };
    int level = std::max(0, dataAllStage.currentMapPlaying);
    while (level > 0 && !open(level)) --level;
    return level;
}

// Refills the pages around `currentStage`. The marked level is set before any page is drawn, since
// the buttons compare themselves with it.
void SelectLevel::LoadData() {
    // ButtonLevelInfo marks the button numbered (from 1) one past this.
    ButtonLevelInfo::currentMapPlaying = MarkedLevel();
    std::vector<StageInfo*> pages = Pages();
    if (pages.size() < 3) return;
    auto draw = [&](StageInfo* page, int stage) {
        // At the first stage the left page would be stage -1, and at the last the right page lies
        // past the list; such a page is switched off instead of filled.
        const bool exists = stage >= 0 && stage < numberStage;
        page->gameObject().SetActive(exists);
        if (exists) page->SetDataLevel(stage, dataAllStage.listDataStage[static_cast<size_t>(stage)], spriteLevelNormal,
                                       spriteLevelBoss);
    };
    draw(pages[0], currentStage - 1);
    draw(pages[1], currentStage);
    draw(pages[2], currentStage + 1);
}

// The target is worked out from `currentStage` and not from where the grid is now, so a slide that
// starts halfway through another still ends exactly on a page.
void SelectLevel::Slide() {
    GameObject* g = gridMap.Get();
    if (!g) return;
    // The screen may be gone when the slide ends, so the callback goes through a handle.
    Handle<SelectLevel> self(this);
    Tween::LocalMoveX(g, posXStart - offset * static_cast<float>(currentStage), timeScoll)
        .SetEase(typeMove)
        .SetUnscaled()
        .SetTarget(g)
        .OnComplete([self] {
            if (SelectLevel* s = self.Get()) s->OnCompleteSwipe();
        });
}

// Turns to the next stage, for the arrow and for a swipe alike. Swipes do not depend on the arrow
// being visible, so the end of the list is checked here too.
void SelectLevel::OnClickBtnNext() {
    if (currentStage >= numberStage - 1) return;
    // Status 0 means the stage is still locked: the player hears the denied sound and the page
    // stays. The check above keeps the index inside the list.
    if (dataAllStage.listDataStage[static_cast<size_t>(currentStage + 1)].status == 0) {
        if (SoundManager::Ins) SoundManager::Ins->PlayClipSingle(TypeClip::denied, kDeniedVolume);
        return;
    }
    // Holds off further swipes while the page moves. The arrows do not look at this flag, which is
    // why a running slide is killed below.
    canSwipe = false;
    if (GameObject* p = btnPre.Get()) p->SetActive(true);
    // Must change before LoadData and Slide, which both work from it.
    ++currentStage;
    if (GameObject* g = gridMap.Get()) TweenManager::Get().KillAll(g);
    std::vector<StageInfo*> pages = Pages();
    if (pages.size() >= 3) {
        // The leftmost page jumps to the right end. With stages 1, 2 and 3 on the pages and 2
        // current, the page of stage 1 moves to 4 offsets.
        const float x = pages[2]->transform().localPosition.x + offset;
        pages[0]->transform().localPosition = glm::vec3(x, posY, 0.0f);
        // Making it the last child restores the left to right order, so the next Pages call gives
        // previous, current and next again.
        pages[0]->transform().SetSiblingIndex(pages[0]->transform().parent()->children().size() - 1);
    }
    LoadData();
    Slide();
    if (currentStage >= numberStage - 1)
        if (GameObject* n = btnNext.Get()) n->SetActive(false);
}

// The mirror of OnClickBtnNext, without a look at the stage's status: going back is open at every
// stage but the first.
void SelectLevel::OnClickBtnPre() {
    if (currentStage <= 0) {
        if (GameObject* p = btnPre.Get()) p->SetActive(false);
        return;
    }
    canSwipe = false;
    if (GameObject* n = btnNext.Get()) n->SetActive(true);
    --currentStage;
    if (GameObject* g = gridMap.Get()) TweenManager::Get().KillAll(g);
    std::vector<StageInfo*> pages = Pages();
    if (pages.size() >= 3) {
        // Here the rightmost page goes one offset before the first and becomes the first child.
        const float x = pages[0]->transform().localPosition.x - offset;
        pages[2]->transform().localPosition = glm::vec3(x, posY, 0.0f);
        pages[2]->transform().SetSiblingIndex(0);
    }
    LoadData();
    Slide();
    if (currentStage <= 0)
        if (GameObject* p = btnPre.Get()) p->SetActive(false);
}

// A swipe to the left brings in the next stage, as if the row were pushed along. It uses the
// arrows' handlers, so the checks for locked stages and for the ends apply to swipes as well.
void SelectLevel::OnUpdate() {
    if (!canSwipe || isSelect) return;
    if (SwipeManager::swipeDirection == SwipeState::Left)
        OnClickBtnNext();
    else if (SwipeManager::swipeDirection == SwipeState::Right)
        OnClickBtnPre();
}

void SelectLevel::OnclickBtnClose() {
    // Lets swipes turn the pages again, which OnUpdate refuses while this is set.
    isSelect = false;
    PopupWidgets::Play(TypeClip::clickBack);
    if (GameObject* picker = selectHero.Get()) picker->SetActive(false);
}

// Changes the choice and its picture and name, but does not store it in the settings;
// OnClickBuyHero does that itself. A type the catalogue does not know is still taken as the
// choice, with an empty picture and name.
void SelectLevel::SetSelectedHero(HeroType type) {
    typeHeroSelect = type;
    DataControl* data = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr;
    HeroInfo* hero = data ? data->FindHero(type) : nullptr;
    if (UiImage* image = imgSelected.Get()) image->SetSprite(hero ? hero->iconBigDecription : "");
    if (UiText* text = txtSelected.Get()) text->SetText(hero ? hero->nameHero : "");
}

// Writes the buy popup's content. It takes no hero type: the purchase goes by
// `typeHeroSelectTemp`, which has to match the name and the cost given here. With `open` false an
// already visible popup is updated in place.
void SelectLevel::FillConfirm(const std::string& heroName, int cost, bool usingCoin, bool open) {
    confirmHero_ = heroName;
    if (UiText* t = txtCost.Get()) t->SetText(std::to_string(cost));
    if (UiImage* i = imgGemCoin.Get()) {
        i->SetSprite(usingCoin ? "icon_coin" : "icon_gem");
    }
    if (UiText* t = txtConfirm.Get())
        t->SetText(Localize::Format("selectLevel.confirm", "Do you want buy {0} ?", {heroName}));
    if (open) ShowPopup(tabBuyHero.Get(), true);
}

// Buys the hero in `typeHeroSelectTemp` and makes it the chosen one. When UnLockHero refuses, the
// choice stays as it was, the popup is left open and the home page's way to more gems is called.
void SelectLevel::OnClickBuyHero() {
    // The price, the hero, its star quest and the choice land together.
    Storage::Group together(Storage::Get());
    DataControl* data = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr;
    if (!data || !data->UnLockHero(typeHeroSelectTemp)) {
        Log::Info("SelectLevel: not enough currency for ", MenuWidgets::HeroKey(typeHeroSelectTemp));
        if (HomePage* home = HomePage::Ins) home->OnClickAddGem();
        return;
    }
    ShowPopup(tabBuyHero.Get(), false);
    // Copies the bought type into `typeHeroSelect`, which the event, the quest and the setting
    // below all read, so it has to come before them.
    SetSelectedHero(typeHeroSelectTemp);
    EventDispatcher::Instance().PostEvent(EventID::SelectHero, typeHeroSelect);
    if (HeroInfo* hero = data->FindHero(typeHeroSelect)) {
        // One quest at most is posted, for the exact number of stars: a hero with 5 does not count
        // towards the quests for 4 or 3, and one below 3 posts nothing.
        if (hero->star == 5) PostQuest(TypeQuest::GetHero5Star, 5);
        else if (hero->star == 4) PostQuest(TypeQuest::GetHero4Star, 4);
        else if (hero->star == 3) PostQuest(TypeQuest::GetHero3Star, 3);
    }
    if (Settings::Exists()) Settings::Get().SetInt(Config::DATA_HERO_SELECT, static_cast<int>(typeHeroSelect));
}

// The hook is optional; unless something has been assigned to it, nothing happens.
void SelectLevel::RandBg() {
    if (LevelFlow::randBg) LevelFlow::randBg();
}

// Saves where the player is going, starts the map with the chosen hero and then closes the menu.
void SelectLevel::OnClickBtnFight() {
    MapControl* map = MapControl::Ins;
    try {
        // The map is read again before it is written, so that changes saved since this screen
        // opened are not overwritten by its older copy. Just the two fields for the current level
        // and stage are then replaced, and without a map they keep their loaded values.
        Utils::LoadGameData(Config::DATA_MAP, dataAllStage);
        if (map) {
            dataAllStage.currentMapPlaying = map->level;
            dataAllStage.currentStage = map->stage;
        }
        Utils::SaveData(Config::DATA_MAP, dataAllStage);
    } catch (const DataLoadError& e) {
        // A failure is logged and the fight begins all the same; if the load was what failed,
        // nothing is written over the saved map.
        Log::Error("SelectLevel: ", Config::DATA_MAP, " could not be saved: ", e.what());
    }
    PopupWidgets::Play(TypeClip::click);
    if (LevelFlow::reStartMap) LevelFlow::reStartMap(typeHeroSelect);
    RandBg();
    // The home page is a separate object, so hiding this screen would not hide it.
    if (HomePage* home = HomePage::Ins) home->gameObject().SetActive(false);
    if (GameObject* picker = selectHero.Get()) picker->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace gb
