/*
 * Runs a looping carousel in which the centred card decides what hero the screen is about. Create
 * builds the widgets and keeps handles to them, Init gives the list its callbacks, and OnStart
 * then jumps to the first card. A new snap target makes OnSnapTargetChanged select one card and
 * deselect the others. Each frame OnUpdate ties the skill icons to virtual buttons and passes a
 * press to the centred card, and LateUpdateMe afterwards scales the cards and moves the figure.
 * These methods read `heroCurrent` to find the figure, the card and the hero to equip.
 */
#include "screens/SelectHero.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/HeroInfo.h"
#include "data/Localize.h"
#include "platform/input/VirtualButtons.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiListView.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "screens/Equip.h"
#include "screens/HeroEquipInfo.h"
#include "screens/HomePage.h"
#include "screens/MenuNotice.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/SelectHeroAnimation.h"

namespace gb {

namespace {

constexpr Color kShade(0.03f, 0.04f, 0.09f, 0.86f);
constexpr glm::vec2 kCardSize{250, 300};
// Runs parallel to `imgSkill`: the position in this array is also the skill number given to
// ViewDataSkill.
const char* const kInfoButtons[4] = {"infoSkill1", "infoSkill2", "infoSkill3", "infoSkill4"};
// Figures in the screen's order, with the skeleton each plays.
const HeroType kFigureOrder[5] = {HeroType::Tempest, HeroType::Vanguard, HeroType::Blaster, HeroType::Archer,
                                  HeroType::Titan};

// Wraps any index into 0 to n - 1. C++ keeps the sign of the dividend in a remainder, so -1 with n
// = 5 first gives -1, then 4 after the addition; 7 gives 2. `n` must be above zero.
int Mod(int a, int n) { return ((a % n) + n) % n; }

DataControl* Catalog() { return GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr; }

// Builds one row of the stats panel at height `y` and returns just the value label, which starts
// empty; the icon and the caption need no later access.
UiText* StatLine(Scene& scene, GameObject* panel, float y, const std::string& key, const std::string& english,
                 const std::string& icon) {
    PopupWidgets::Image(scene, "Icon", panel, {-250, y}, {56, 56}, icon)->preserveAspect = true;
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Label", panel, {-90, y}, {240, 56}, 38, english,
                                                MenuWidgets::kCaption, TextAlignH::Left),
                            key);
    return PopupWidgets::Label(scene, "Value", panel, {170, y}, {200, 56}, 42, "", PopupWidgets::kGold,
                               TextAlignH::Right);
}

}  // namespace

// Finds the slot of a hero in `heroAni`, which Create fills in the same order. A type without a
// figure, such as None, gives -1, so check the result before using it as an index.
int SelectHero::FigureIndex(HeroType type) {
    for (int i = 0; i < 5; ++i)
        if (kFigureOrder[i] == type) return i;
    return -1;
}

SelectHero* SelectHero::Create(Scene& scene, GameObject* canvas, int canvasOrder) {
    GameObject* root = PopupWidgets::Fill(scene, "SelectHero", canvas);
    root->SetActive(false);
    auto* screen = root->AddComponent<SelectHero>();
    PopupWidgets::Shade(scene, root, kShade);
    GameObject* banner =
        &PopupWidgets::Image(scene, "Banner", root, {0, -460}, {640, 150}, "title_ribbon")->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Title", banner, {0, -8}, {520, 90}, 60, "HEROES"),
                            "selectHero.title");
    screen->btnBack = MenuWidgets::RoundButton(scene, "selectHero.btnBack", root, {-840, -450}, 120,
                                               "btn_round_purple", "icon_back");
    PopupWidgets::PinToSide(&screen->btnBack->gameObject());

    // The big picture on the left, the figure in the middle, numbers on the right.
    GameObject* frame = PopupWidgets::PinToSide(
        &PopupWidgets::Image(scene, "BigFrame", root, {-600, -150}, {380, 450}, "portrait_frame")->gameObject());
    screen->imgBigHero = PopupWidgets::Image(scene, "BigHero", frame, {0, 0}, {344, 414}, "");
    screen->imgBigHero->preserveAspect = true;
    screen->figureAnchor = PopupWidgets::Element(scene, "FigureAnchor", root, {-110, -60}, {300, 400});
    for (int i = 0; i < 5; ++i) {
        // The skeleton's name is the hero's key in lower case behind a prefix: a key of "Archer"
        // gives "hero_archer".
        std::string skeleton = std::string("hero_") + MenuWidgets::HeroKey(kFigureOrder[i]);
        // The parameter is an unsigned char because tolower is undefined for negative values other
        // than EOF.
        std::transform(skeleton.begin(), skeleton.end(), skeleton.begin(), [](unsigned char c) { return std::tolower(c); });
        SelectHeroAnimation* figure =
            SelectHeroAnimation::Create(scene, std::string("Figure") + MenuWidgets::HeroKey(kFigureOrder[i]), skeleton, canvasOrder + 1);
        // The figure is created without a parent from this screen, so it takes its place from the
        // anchor, and OnDisabled and OnDestroyed must deal with it by hand.
        figure->anchor = screen->figureAnchor;
        screen->heroAni[static_cast<size_t>(i)] = figure;
    }

    GameObject* panel = PopupWidgets::PinToSide(
        &PopupWidgets::Image(scene, "Stats", root, {520, -90}, {700, 660}, "panel_rounded", true)->gameObject());
    screen->txtNameHero = PopupWidgets::Label(scene, "Name", panel, {0, -270}, {600, 80}, 64, "", PopupWidgets::kGold);
    MenuWidgets::Name(screen->txtNameHero.Get(), "selectHero.txtNameHero");
    // Five stars 60 apart from -120 to 120, centred on the panel.
    for (int i = 0; i < 5; ++i)
        screen->imgStar[static_cast<size_t>(i)] =
            PopupWidgets::Image(scene, "Star", panel, {-120.0f + 60.0f * i, -205}, {56, 56}, "icon_star_empty");
    screen->txtCurrLv = PopupWidgets::Label(scene, "Level", panel, {-220, -140}, {180, 56}, 42, "", Color::White(),
                                            TextAlignH::Left);
    MenuWidgets::Name(screen->txtCurrLv.Get(), "selectHero.txtCurrLv");
    PopupWidgets::Image(scene, "ExpFrame", panel, {90, -140}, {400, 36}, "bar_frame");
    // Four pixels smaller than its frame on every side (392 by 28 inside 400 by 36), so the
    // frame's edge shows around the bar.
    screen->sliderExp = PopupWidgets::Image(scene, "Exp", panel, {90, -140}, {392, 28}, "bar_fill_exp");
    screen->sliderExp->fillMethod = UiFillMethod::Horizontal;
    screen->txtExp = PopupWidgets::Label(scene, "ExpText", panel, {90, -140}, {380, 34}, 24, "");
    screen->txtHp = StatLine(scene, panel, -65, "selectHero.hp", "HP", "icon_heart");
    MenuWidgets::Name(screen->txtHp.Get(), "selectHero.txtHp");
    screen->txtDamage = StatLine(scene, panel, 0, "selectHero.damage", "Damage", "icon_equip");
    MenuWidgets::Name(screen->txtDamage.Get(), "selectHero.txtDamage");
    PopupWidgets::Localized(PopupWidgets::Label(scene, "SkillsTitle", panel, {0, 62}, {600, 44}, 34, "Skills",
                                                MenuWidgets::kCaption),
                            "selectHero.skills");
    // Slots stand at -225, -75, 75 and 225. Element names count from 1 while the array counts from
    // 0, so "selectHero.skill1" is `imgSkill[0]`.
    for (int i = 0; i < 4; ++i) {
        GameObject* slot =
            &PopupWidgets::Image(scene, "SkillFrame", panel, {-225.0f + 150.0f * i, 178}, {124, 124}, "skill_frame")
                 ->gameObject();
        UiImage* icon = PopupWidgets::Image(scene, "Skill", slot, {0, 0}, {104, 104}, "", true);
        screen->imgSkill[static_cast<size_t>(i)] = icon;
        MenuWidgets::Name(&icon->gameObject(), "selectHero.skill" + std::to_string(i + 1));
    }
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Hint", panel, {0, 98}, {660, 34}, 26,
                                                "Hold a skill to read it", Color(0.8f, 0.83f, 0.9f, 1.0f)),
                            "selectHero.holdHint");

    // Covers the numbers but leaves the skills in view: its lower edge is at -200 + 170 = -30,
    // while the skill frames begin at -90 + 178 - 62 = 26.
    GameObject* info = PopupWidgets::PinToSide(
        &PopupWidgets::Image(scene, "InfoSkill", root, {520, -200}, {760, 340}, "panel_header", false)->gameObject());
    info->SetActive(false);
    screen->infoSkill = info;
    screen->txtInfoSkill = PopupWidgets::Label(scene, "Text", info, {0, 0}, {700, 300}, 38, "");
    screen->txtInfoSkill->style.wrap = true;
    MenuWidgets::Name(info, "selectHero.infoSkill");
    MenuWidgets::Name(screen->txtInfoSkill.Get(), "selectHero.txtInfoSkill");

    screen->btnGoEquip = PopupWidgets::Button(scene, "selectHero.btnGoEquip", root, {-600, 150}, {380, 104},
                                              "btn_blue", "btn_blue_pressed", "Equipment", 44);
    PopupWidgets::Localized(screen->btnGoEquip.Get(), "selectHero.goEquip");
    MenuWidgets::Name(screen->btnGoEquip.Get(), "selectHero.btnGoEquip");
    PopupWidgets::PinToSide(&screen->btnGoEquip->gameObject());

    // The carousel runs across the whole width of the screen.
    GameObject* carousel = PopupWidgets::Element(scene, "selectHero.list", root, {0, 400}, {0, 320});
    if (UiRect* r = carousel->GetComponent<UiRect>()) {
        // With the anchors on the left and right edges, `sizeDelta.x` is the difference from the
        // parent's width, so zero means exactly as wide as the screen.
        r->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
        r->sizeDelta.x = 0.0f;
    }
    // The gaps between cards belong to the carousel too: a drag may start anywhere on it.
    carousel->AddComponent<UiImage>()->color = Color(0, 0, 0, 0);
    auto* list = carousel->AddComponent<UiListView>();
    list->axis = UiListView::Axis::Horizontal;
    list->snap = true;
    // Indices run on without end in both directions, below zero too; OnGetItemByIndex folds them
    // onto the heroes.
    list->unlimited = true;
    list->itemSize = kCardSize;
    list->spacing = 40;
    // The list keeps the lambda after Create has returned, so it captures a pointer to the scene,
    // which has to outlive the list.
    Scene* scenePtr = &scene;
    list->RegisterTemplate("Card", [scenePtr](UiListView& l) { return HeroEquipInfo::CreateView(*scenePtr, l.content(), l.itemSize); });
    MenuWidgets::Name(carousel, "selectHero.list");
    screen->listView = list;
    return screen;
}

void SelectHero::OnCreated() { Ins = this; }

// Clears `Ins` just when it still points here, so that a screen created later keeps its
// registration. The figures are not children of this object and would stay in the scene if they
// were not destroyed here.
void SelectHero::OnDestroyed() {
    if (Ins == this) Ins = nullptr;
    for (auto& figure : heroAni)
        if (SelectHeroAnimation* f = figure.Get()) scene().Destroy(&f->gameObject());
}

// Has to run before the list is asked to move, since the list gets its cards through these
// callbacks. A second call does nothing, so it may also be called ahead of OnStart.
void SelectHero::Init() {
    if (initialised_) return;
    initialised_ = true;
    UiListView* list = listView.Get();
    if (!list) return;
    list->onGetItemByIndex = [this](UiListView& l, int index) { return OnGetItemByIndex(l, index); };
    list->onSnapTargetChanged = [this](UiListView& l, int index) { OnSnapTargetChanged(l, index); };
}

// Supplies the card for any list index. With five heroes, indices -1 and 4 both show the last one,
// so one hero can be on several cards. An empty catalogue returns null before Mod would divide by
// zero.
GameObject* SelectHero::OnGetItemByIndex(UiListView& list, int index) {
    DataControl* data = Catalog();
    if (!data || data->dataHero.listHeroes.empty()) return nullptr;
    const int count = static_cast<int>(data->dataHero.listHeroes.size());
    GameObject* view = list.NewListViewItem("Card");
    if (!view) return nullptr;
    HeroEquipInfo* card = view->GetComponent<HeroEquipInfo>();
    // The card is handed a pointer into the vector, which holds good just as long as `listHeroes`
    // does not reallocate.
    HeroInfo* hero = &data->dataHero.listHeroes[static_cast<size_t>(Mod(index, count))];
    if (card) card->Init(hero);
    MenuWidgets::Name(view, std::string("selectHero.card.") + MenuWidgets::HeroKey(hero->heroType));
    return view;
}

// Init comes first because the jump at the end needs the callbacks in place.
void SelectHero::OnStart() {
    Init();
    if (UiButton* b = btnBack.Get()) b->AddListener([this] { HomePage::BackFrom(gameObject()); });
    if (UiButton* b = btnGoEquip.Get()) b->AddListener([this] { OnClickBtnGoEquip(); });
    OnJumpBtnClicked(kStartItem);
}

void SelectHero::OnJumpBtnClicked(int itemIndex) {
    if (UiListView* list = listView.Get()) list->MovePanelToItemIndex(itemIndex, true);
}

// The info panel is put away here because a screen closed while a skill is held gets no OnUpdate
// to see the release.
void SelectHero::OnEnabled() {
    PopupWidgets::Play(TypeClip::popup);
    if (GameObject* panel = infoSkill.Get()) panel->SetActive(false);
    // The numbers may have grown in a level since the screen was last open.
    if (UiListView* list = listView.Get())
        if (GameObject* view = list->ShownItem(list->CurrentSnapIndex()))
            if (HeroEquipInfo* card = view->GetComponent<HeroEquipInfo>()) card->Select(true);
}

// The figures and the on-screen buttons live outside this object, and OnUpdate no longer runs to
// refresh them. Left alone, the buttons would keep their touch areas over whatever screen comes
// next.
void SelectHero::OnDisabled() {
    ShowFigures(false);
    for (const char* name : kInfoButtons) VirtualButtons::SetOnScreenEnabled(name, false);
}

// The distance of `figure` from the start of the array is its slot number. With `shown` true just
// the current hero's figure goes on; a hero without a figure gives -1, which matches no slot and
// leaves them all off.
void SelectHero::ShowFigures(bool shown) {
    for (auto& figure : heroAni)
        if (SelectHeroAnimation* f = figure.Get())
            f->gameObject().SetActive(shown && FigureIndex(heroCurrent) == static_cast<int>(&figure - heroAni.data()));
}

void SelectHero::PlayAnimation(HeroType heroType) {
    const int index = FigureIndex(heroType);
    if (index < 0) return;
    if (SelectHeroAnimation* f = heroAni[static_cast<size_t>(index)].Get()) f->PlayAttack();
}

// Cards are told apart by index, not by hero, so a second card of the same hero is deselected like
// the rest.
void SelectHero::OnSnapTargetChanged(UiListView& list, int index) {
    for (const auto& [i, view] : list.shownItems()) {
        HeroEquipInfo* card = view->GetComponent<HeroEquipInfo>();
        if (!card) continue;
        if (i == index) {
            PopupWidgets::Play(TypeClip::popup);
            card->Select(true);
        } else {
            card->Select(false);
        }
    }
}

// Sets the touch areas afresh each frame, because the icons can move with the layout, and then
// reads the buttons by the same names.
void SelectHero::OnUpdate() {
    // The skill icons are the on-screen "infoSkill" buttons while the screen shows.
    for (size_t i = 0; i < imgSkill.size(); ++i)
        if (UiImage* icon = imgSkill[i].Get())
            if (UiRect* rect = icon->GetComponent<UiRect>())
                VirtualButtons::SetOnScreen(kInfoButtons[i], UiButton::HitArea(rect->CanvasBounds()),
                                            icon->gameObject().activeInHierarchy());
    UiListView* list = listView.Get();
    // The card must be at the snap index and also carry `heroCurrent`. The hero alone would not
    // do, as a looping list can show it twice, and the index alone could name a card whose hero is
    // not the current one yet.
    HeroEquipInfo* current = nullptr;
    if (list)
        for (const auto& [i, view] : list->shownItems())
            if (HeroEquipInfo* card = view->GetComponent<HeroEquipInfo>();
                card && card->heroInfo && card->heroInfo->heroType == heroCurrent && i == list->CurrentSnapIndex())
                current = card;
    if (!current) return;
    for (int i = 0; i < 4; ++i)
        if (VirtualButtons::GetButtonDown(kInfoButtons[i])) {
            // One skill is opened per frame: if two go down together, the lower number wins.
            current->ViewDataSkill(i);
            break;
        }
    for (const char* name : kInfoButtons)
        if (VirtualButtons::GetButtonUp(name))
            if (GameObject* panel = infoSkill.Get()) panel->SetActive(false);
}

// The order matters: the list first places its cards, the distances read from it are then those of
// this frame, and the figure follows its anchor last.
void SelectHero::LateUpdateMe() {
    UiListView* list = listView.Get();
    if (!list) return;
    list->UpdateViews();
    for (const auto& [i, view] : list->shownItems()) {
        HeroEquipInfo* card = view->GetComponent<HeroEquipInfo>();
        if (!card) continue;
        // A card 140 pixels off centre gets 1 - 140 / 700 = 0.8. From 280 pixels on the lower
        // limit of 0.6 holds, so the neighbours of a centred card, 290 pixels away (250 wide plus
        // a gap of 40), are at their smallest.
        const float s = std::clamp(1.0f - std::fabs(list->DistanceFromCenter(i)) / kFadeDistance, kMinScale, 1.0f);
        if (GameObject* content = card->mContentRootObj.Get()) {
            // The same factor dims and shrinks the card. It goes on the content inside the view,
            // so the view that the list positions keeps its own scale.
            if (UiGroup* group = content->GetComponent<UiGroup>()) group->alpha = s;
            content->transform().localScale = glm::vec3(s, s, 1.0f);
        }
    }
    const int index = FigureIndex(heroCurrent);
    if (index >= 0)
        if (SelectHeroAnimation* f = heroAni[static_cast<size_t>(index)].Get()) f->Follow();
}

// Goes over to the equipment screen, or plays the denied sound and stays when that screen does not
// exist or the hero is locked.
void SelectHero::OnClickBtnGoEquip() {
    PopupWidgets::Play(TypeClip::click);
    GameObject* screen = equip.Get();
    if (!screen) {
        PopupWidgets::Play(TypeClip::denied);
        return;
    }
    // The equipment screen dresses owned heroes only: a locked card says so
    // instead of opening on some other hero.
    DataControl* data = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr;
    if (heroCurrent != HeroType::None && data && !data->GetHeroUnlock(heroCurrent)) {
        PopupWidgets::Play(TypeClip::denied);
        // The catalogue may not know the type, so the notice falls back to the hero's key.
        const HeroInfo* hero = data->FindHero(heroCurrent);
        MenuNotice::Tell("notice.heroLocked", "Recruit {0} first to equip it.",
                         hero ? hero->nameHero : MenuWidgets::HeroKey(heroCurrent));
        return;
    }
    // Set before the screen is switched on, so that the hero is already there when its enabling
    // code runs.
    if (Equip* equipment = screen->GetComponent<Equip>()) equipment->openOn = heroCurrent;
    screen->SetActive(true);
    gameObject().SetActive(false);
}

}  // namespace gb
