/*
 * Runs the equipment screen: a hero's picture and totals, the six worn-item slots, and tabs for
 * spare items, item upgrades and skill upgrades. Create builds the widgets and OnStart binds the
 * buttons. SetData chooses the hero, after which SetDataSlot reloads the saved inventory and hero
 * state, joins each worn item with its catalog entry and fills the slot views. SetDataHero then
 * adds those views to the hero's own values and writes the panel. Taking an item off ends in
 * SetDataSlot again, so the views and totals follow the saved state.
 */
#include "screens/Equip.h"

#include <algorithm>

#include "core/Config.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/DataItem.h"
#include "data/HeroGrowth.h"
#include "data/HeroInfo.h"
#include "data/ItemGradeTint.h"
#include "data/Localize.h"
#include "data/Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"
#include "platform/system/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiListView.h"
#include "platform/ui/UiText.h"
#include "screens/GridEquipHero.h"
#include "screens/GridEquipItem.h"
#include "screens/GridUpgradeSkill.h"
#include "screens/GrowthTexts.h"
#include "screens/HomePage.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/SelectHero.h"
#include "screens/UpgradeItemInfo.h"

namespace gb {

namespace {

constexpr Color kShade(0.05f, 0.07f, 0.13f, 0.94f);
constexpr Color kSoft(0.82f, 0.86f, 0.94f, 1.0f);

// A handle whose label is gone is skipped, so the writers below need no null checks of their own.
void SetText(const Handle<UiText>& text, const std::string& value) {
    if (UiText* t = text.Get()) t->SetText(value);
}

// Returns its argument so a label can be created, named and stored in one expression.
UiText* Named(UiText* text, const std::string& name) {
    MenuWidgets::Name(text, name);
    return text;
}

// One item upgrade panel of the second tab.
UpgradeItemInfo* BuildUpgradePanel(Scene& scene, GameObject* parent, glm::vec2 at, int slot) {
    // The slot number keeps the names apart: slot 2 yields "equip.upgradeItem.2", and its parts
    // add endings such as ".txtAtk" or ".btnUpgrade".
    const std::string name = "equip.upgradeItem." + std::to_string(slot);
    GameObject* panel = &PopupWidgets::Image(scene, "UpgradeItem", parent, at, {440, 196}, "row_panel", true)->gameObject();
    auto* info = panel->AddComponent<UpgradeItemInfo>();
    PopupWidgets::Image(scene, "Slot", panel, {-150, -10}, {104, 104}, "item_slot");
    info->imgItem = PopupWidgets::Image(scene, "Icon", panel, {-150, -14}, {80, 80}, "");
    info->imgItem->preserveAspect = true;
    info->txtLevel = Named(PopupWidgets::Label(scene, "Level", panel, {-168, 62}, {70, 40}, 30, "", PopupWidgets::kGold,
                                               TextAlignH::Right), name + ".txtLevel");
    info->txtLevelMax = PopupWidgets::Label(scene, "LevelMax", panel, {-100, 62}, {70, 40}, 30, "", kSoft, TextAlignH::Left);
    info->txtAtk = Named(PopupWidgets::Label(scene, "Atk", panel, {40, -60}, {220, 36}, 28, "", Color::White(), TextAlignH::Left),
                         name + ".txtAtk");
    info->txtHp = PopupWidgets::Label(scene, "Hp", panel, {40, -22}, {220, 36}, 28, "", Color::White(), TextAlignH::Left);
    info->txtCrit = PopupWidgets::Label(scene, "Crit", panel, {40, 16}, {220, 36}, 28, "", Color::White(), TextAlignH::Left);
    info->btnUpgrade = PopupWidgets::Button(scene, "Upgrade", panel, {90, 62}, {220, 64}, "btn_blue", "btn_blue_pressed", "", 28);
    MenuWidgets::Name(info->btnUpgrade.Get(), name + ".btnUpgrade");
    PopupWidgets::Image(scene, "Coin", &info->btnUpgrade->gameObject(), {-70, 0}, {40, 40}, "icon_coin");
    info->txtCost = Named(PopupWidgets::Label(scene, "Cost", &info->btnUpgrade->gameObject(), {20, 0}, {140, 44}, 30, ""),
                          name + ".txtCost");
    // The badge has the same position and size as the upgrade button, so it covers the button when
    // shown.
    GameObject* badge = &PopupWidgets::Image(scene, "Max", panel, {90, 62}, {220, 64}, "banner_gold")->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Text", badge, {0, -4}, {200, 50}, 32, "MAX"), "growth.max");
    MenuWidgets::Name(badge, name + ".max");
    info->upgradeMax = badge;
    return info;
}

}  // namespace

// --- detail card ------------------------------------------------------------------

void DetailItem::SetData(const std::string& name, int current_, const std::string& icon, TypeItemDetail grade,
                         int cost, float atk, float hp, float crit) {
    // Remembers which slot the card describes; OnClickBtnRemoveSlot reads it back to know what to
    // take off.
    current = current_;
    SetText(txtName, GrowthTexts::ItemName(name));
    if (UiImage* i = imgIcon.Get()) {
        i->SetSprite(icon);
        i->color = ItemGradeTint::Get().TintOf(grade);
    }
    // The number replaces {0}: a cost of 300 reads "Cost   300" in the English text.
    SetText(txtCost, GrowthTexts::Line("growth.cost", "Cost   {0}", std::to_string(cost)));
    SetText(txtAtk, GrowthTexts::Line("growth.atk", "Atk   {0}", GrowthTexts::Whole(atk)));
    SetText(txtHp, GrowthTexts::Line("growth.hp", "Hp   {0}", GrowthTexts::Whole(hp)));
    SetText(txtCrit, GrowthTexts::Line("growth.crit", "Crit   {0}", GrowthTexts::Percent(crit)));
}

// --- building -----------------------------------------------------------------------

Equip* Equip::Create(Scene& scene, GameObject* canvas) {
    GameObject* root = PopupWidgets::Fill(scene, "Equip", canvas);
    root->SetActive(false);
    auto* screen = root->AddComponent<Equip>();
    PopupWidgets::Shade(scene, root, kShade);
    GameObject* banner = &PopupWidgets::Image(scene, "Banner", root, {0, -470}, {640, 140}, "title_ribbon")->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Title", banner, {0, -8}, {520, 90}, 56, "EQUIPMENT"), "growth.equipTitle");
    screen->btnBack = MenuWidgets::RoundButton(scene, "equip.btnBack", root, {-850, -460}, 120, "btn_round_purple", "icon_back");
    PopupWidgets::PinToSide(&screen->btnBack->gameObject());

    // Hero tabs down the left side.
    GameObject* tabs = &PopupWidgets::Image(scene, "HeroTabs", root, {-815, 80}, {230, 820}, "panel_rounded", true)->gameObject();
    GameObject* heroList = PopupWidgets::Element(scene, "equip.heroes", tabs, {0, 0}, {220, 800});
    heroList->AddComponent<UiImage>()->color = Color(0, 0, 0, 0);
    auto* heroView = heroList->AddComponent<UiListView>();
    heroView->itemSize = {200, 190};
    heroView->spacing = 8;
    // The list calls its templates after Create has returned, so they keep a pointer to the scene,
    // which must outlive both lists.
    Scene* scenePtr = &scene;
    heroView->RegisterTemplate("HeroTab", [scenePtr](UiListView& l) { return EquipHeroInfo::CreateView(*scenePtr, l.content(), l.itemSize); });
    auto* gridHero = heroList->AddComponent<GridEquipHero>();
    gridHero->listView = heroView;
    gridHero->equip = screen;
    screen->gridEquipHero = gridHero;

    // The hero: picture, name, stars, level, experience and the totals.
    GameObject* panel = &PopupWidgets::Image(scene, "Hero", root, {-330, -70}, {620, 640}, "panel_rounded", true)->gameObject();
    GameObject* frame = &PopupWidgets::Image(scene, "Frame", panel, {-140, -40}, {280, 340}, "portrait_frame")->gameObject();
    screen->imgHero = PopupWidgets::Image(scene, "Picture", frame, {0, 0}, {250, 306}, "");
    screen->imgHero->preserveAspect = true;
    screen->txtNameHero = Named(PopupWidgets::Label(scene, "Name", panel, {0, -270}, {560, 70}, 54, "", PopupWidgets::kGold),
                                "equip.txtNameHero");
    // Stars stand 60 pixels apart at x -120, -60, 0, 60 and 120, centred on the panel. They start
    // empty; WriteHeroPanel fills in as many as the hero has.
    for (int i = 0; i < 5; ++i)
        screen->starObj[static_cast<size_t>(i)] = PopupWidgets::Image(scene, "Star", panel, {-120.0f + 60.0f * i, -215}, {52, 52}, "icon_star_empty");
    screen->txtLevel = Named(PopupWidgets::Label(scene, "Level", panel, {150, -150}, {250, 50}, 40, "", Color::White(), TextAlignH::Left),
                             "equip.txtLevel");
    screen->txtExp = Named(PopupWidgets::Label(scene, "Exp", panel, {150, -100}, {250, 40}, 28, "", kSoft, TextAlignH::Left),
                           "equip.txtExp");
    struct Stat {
        const char* key;
        const char* english;
        const char* icon;
        float y;
        // Points at the screen's own member, so the loop below can store each new label in the
        // right handle.
        Handle<UiText>* text;
        const char* name;
    };
    const Stat stats[] = {{"growth.totalAtk", "Attack", "icon_swords", -36, &screen->txtDamage, "equip.txtDamage"},
                          {"growth.totalHp", "HP", "icon_heart", 44, &screen->txtHp, "equip.txtHp"},
                          {"growth.totalCrit", "Critical", "icon_star", 124, &screen->txtCrit, "equip.txtCrit"}};
    for (const Stat& s : stats) {
        PopupWidgets::Image(scene, "StatIcon", panel, {40, s.y}, {44, 44}, s.icon);
        PopupWidgets::Localized(PopupWidgets::Label(scene, "StatName", panel, {150, s.y - 24}, {180, 28}, 24, s.english, kSoft,
                                                    TextAlignH::Left), s.key);
        *s.text = Named(PopupWidgets::Label(scene, "StatValue", panel, {170, s.y + 14}, {220, 44}, 38, "", Color::White(),
                                            TextAlignH::Left), s.name);
    }

    // The six slots under the picture.
    for (int i = 0; i < HeroInfo2::kSlotCount; ++i) {
        SlotItemInfo& slot = screen->slotItemInfo[static_cast<size_t>(i)];
        // The six slots run from x -250 to 250 in steps of 100; at 92 pixels wide they leave 8
        // pixels between them.
        const glm::vec2 at{-250.0f + 100.0f * i, 220.0f};
        GameObject* frameSlot = &PopupWidgets::Image(scene, "Slot", panel, at, {92, 92}, "item_slot", true)->gameObject();
        slot.btn = frameSlot->AddComponent<UiButton>();
        MenuWidgets::Name(slot.btn.Get(), "equip.slot." + std::to_string(i));
        // Icon and level share one parent, apart from the frame and button. Hiding that parent
        // empties the slot while its frame stays visible.
        GameObject* view = PopupWidgets::Fill(scene, "Item", frameSlot);
        slot.view = view;
        slot.img = PopupWidgets::Image(scene, "Icon", view, {0, -6}, {70, 70}, "");
        slot.img->preserveAspect = true;
        slot.txtLevel = PopupWidgets::Label(scene, "Level", view, {0, 30}, {90, 28}, 22, "");
        view->SetActive(false);
    }
    UiImage* full = PopupWidgets::Image(scene, "FullSlot", panel, {0, 290}, {560, 56}, "banner_red");
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Text", &full->gameObject(), {0, -2}, {520, 44}, 30,
                                                "All six slots are taken"), "growth.fullSlot");
    // Invisible through its alpha, not by being inactive; EffectFullSlot raises the alpha and
    // fades it out again.
    full->gameObject().AddComponent<UiGroup>()->alpha = 0.0f;
    MenuWidgets::Name(&full->gameObject(), "equip.fullSlot");
    screen->fullSlot = full;

    // The three tabs and their contents on the right.
    const char* tabKeys[] = {"growth.tabItems", "growth.tabUpgradeItems", "growth.tabUpgradeSkills"};
    const char* tabEnglish[] = {"Items", "Upgrade items", "Upgrade skills"};
    // The buttons stand side by side at x 140, 460 and 780, but the three content panels share one
    // place. OnClickTab keeps just one of them active.
    for (int i = 0; i < 3; ++i) {
        TabInEquipInfo& tab = screen->tabInEquip[static_cast<size_t>(i)];
        tab.btnTab = PopupWidgets::Button(scene, "Tab", root, {140.0f + 320.0f * i, -330}, {310, 88}, tab.sprite[0], "",
                                          tabEnglish[i], 32);
        PopupWidgets::Localized(tab.btnTab.Get(), tabKeys[i]);
        MenuWidgets::Name(tab.btnTab.Get(), "equip.tab." + std::to_string(i));
        tab.img = tab.btnTab->targetImage();
        GameObject* content = &PopupWidgets::Image(scene, "Content", root, {460, 70}, {980, 700}, "panel_rounded", true)->gameObject();
        tab.go = content;
    }
    // Items: the unequipped ones.
    GameObject* itemList = PopupWidgets::Element(scene, "equip.items", screen->tabInEquip[0].go.Get(), {0, 0}, {940, 660});
    itemList->AddComponent<UiImage>()->color = Color(0, 0, 0, 0);
    auto* itemView = itemList->AddComponent<UiListView>();
    itemView->itemSize = {900, 116};
    itemView->spacing = 10;
    itemView->RegisterTemplate("Row", [scenePtr](UiListView& l) { return EquipItemInfo::CreateView(*scenePtr, l.content(), l.itemSize); });
    auto* gridItem = itemList->AddComponent<GridEquipItem>();
    gridItem->listView = itemView;
    gridItem->equip = screen;
    screen->gridEquipItem = gridItem;
    // Item upgrades: one panel per slot.
    for (int i = 0; i < HeroInfo2::kSlotCount; ++i) {
        // Two columns, filled row by row; i / 2 is an integer division. Slot 0 lands at (-230,
        // -220), slot 3 at (230, -2) and slot 5 at (230, 216).
        const glm::vec2 at{-230.0f + 460.0f * (i % 2), -220.0f + 218.0f * (i / 2)};
        UpgradeItemInfo* upgrade = BuildUpgradePanel(scene, screen->tabInEquip[1].go.Get(), at, i);
        upgrade->equip = screen;
        // Hidden until SetDataSlot finds a worn item for the slot.
        upgrade->gameObject().SetActive(false);
        screen->slotItemInfo[static_cast<size_t>(i)].upgradeItemInfo = upgrade;
    }
    // Skill upgrades.
    auto* gridSkill = screen->tabInEquip[2].go->AddComponent<GridUpgradeSkill>();
    // Rows stand at y -240, -80, 80 and 240; at 146 pixels high they leave 14 pixels between them.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "equip.upgradeSkill." + std::to_string(i);
        UpgradeSkillInfo& row = gridSkill->upgradeSkill[static_cast<size_t>(i)];
        GameObject* r = &PopupWidgets::Image(scene, "Skill", screen->tabInEquip[2].go.Get(), {0, -240.0f + 160.0f * i},
                                             {920, 146}, "row_panel", true)->gameObject();
        PopupWidgets::Image(scene, "Frame", r, {-370, 0}, {120, 120}, "skill_frame");
        row.imgSkill = PopupWidgets::Image(scene, "Icon", r, {-370, 0}, {100, 100}, "");
        row.txtLevel = Named(PopupWidgets::Label(scene, "Level", r, {-150, -22}, {260, 44}, 36, "", PopupWidgets::kGold,
                                                 TextAlignH::Left), name + ".txtLevel");
        row.txtDamage = Named(PopupWidgets::Label(scene, "Damage", r, {-150, 26}, {300, 40}, 30, "", Color::White(),
                                                  TextAlignH::Left), name + ".txtDamage");
        row.btnUpgrade = PopupWidgets::Button(scene, "Upgrade", r, {300, 0}, {260, 84}, "btn_blue", "btn_blue_pressed", "", 30);
        MenuWidgets::Name(row.btnUpgrade.Get(), name + ".btnUpgrade");
        PopupWidgets::Image(scene, "Coin", &row.btnUpgrade->gameObject(), {-80, 0}, {46, 46}, "icon_coin");
        row.txtCost = Named(PopupWidgets::Label(scene, "Cost", r, {320, 0}, {160, 50}, 36, ""), name + ".txtCost");
        GameObject* badge = &PopupWidgets::Image(scene, "Max", r, {300, 0}, {260, 84}, "banner_gold")->gameObject();
        PopupWidgets::Localized(PopupWidgets::Label(scene, "Text", badge, {0, -4}, {230, 60}, 38, "MAX"), "growth.max");
        MenuWidgets::Name(badge, name + ".max");
        row.max = badge;
    }
    screen->gridUpgradeSkill = gridSkill;
    Handle<GridUpgradeSkill> skills(gridSkill);
    // SetData reaches the skill tab through this callback. It holds a handle, so it does nothing
    // once the grid is gone.
    screen->showHeroSkills = [skills](HeroInfo& hero) {
        if (GridUpgradeSkill* g = skills.Get()) g->SetData(hero);
    };

    // The card of a worn item.
    GameObject* card = &PopupWidgets::Shade(scene, root, Color(0, 0, 0, 0.55f), "DetailItem")->gameObject();
    GameObject* body = &PopupWidgets::Image(scene, "Card", card, {0, 0}, {600, 600}, "panel_rounded", true)->gameObject();
    DetailItem& d = screen->detailItem;
    d.txtName = Named(PopupWidgets::Label(scene, "Name", body, {0, -230}, {540, 64}, 46, "", PopupWidgets::kGold), "equip.detail.txtName");
    PopupWidgets::Image(scene, "Slot", body, {0, -110}, {150, 150}, "item_slot");
    d.imgIcon = PopupWidgets::Image(scene, "Icon", body, {0, -116}, {116, 116}, "");
    d.imgIcon->preserveAspect = true;
    d.txtCost = PopupWidgets::Label(scene, "Cost", body, {0, 10}, {500, 44}, 34, "");
    d.txtAtk = Named(PopupWidgets::Label(scene, "Atk", body, {0, 60}, {500, 44}, 34, ""), "equip.detail.txtAtk");
    d.txtHp = PopupWidgets::Label(scene, "Hp", body, {0, 110}, {500, 44}, 34, "");
    d.txtCrit = PopupWidgets::Label(scene, "Crit", body, {0, 160}, {500, 44}, 34, "");
    d.btnRemove = PopupWidgets::Button(scene, "Remove", body, {0, 240}, {300, 90}, "btn_red", "btn_red_pressed", "Remove", 38);
    PopupWidgets::Localized(d.btnRemove.Get(), "growth.btnRemove");
    MenuWidgets::Name(d.btnRemove.Get(), "equip.detail.btnRemove");
    d.btnClose = MenuWidgets::RoundButton(scene, "equip.detail.btnClose", body, {270, -270}, 90, "btn_round_red", "icon_close");
    // The card lies over the whole screen and stays hidden until a filled slot is clicked.
    card->SetActive(false);
    screen->detailItemObj = card;
    return screen;
}

// --- behaviour ----------------------------------------------------------------------

void Equip::OnStart() {
    if (UiButton* b = btnBack.Get()) b->AddListener([this] { OnClickBack(); });
    for (int i = 0; i < static_cast<int>(tabInEquip.size()); ++i)
        if (UiButton* b = tabInEquip[static_cast<size_t>(i)].btnTab.Get()) b->AddListener([this, i] { OnClickTab(i); });
    for (int i = 0; i < static_cast<int>(slotItemInfo.size()); ++i)
        if (UiButton* b = slotItemInfo[static_cast<size_t>(i)].btn.Get()) b->AddListener([this, i] { OnClickBtnSlot(i); });
    if (UiButton* b = detailItem.btnClose.Get())
        b->AddListener([this] {
            PopupWidgets::Play(TypeClip::clickBack);
            if (GameObject* card = detailItemObj.Get()) card->SetActive(false);
        });
    if (UiButton* b = detailItem.btnRemove.Get()) b->AddListener([this] { OnClickBtnRemoveSlot(); });
    // Create leaves all three content panels active in the same place, so one tab has to be
    // selected here or they would show on top of each other.
    OnClickTab(0);
    // Texts already written do not follow a language change by themselves, so the slots and the
    // hero panel are written again. A hidden screen, or one without a hero, is skipped.
    languageListener_ = Localize::AddLanguageListener([this] {
        if (heroInfo && gameObject().activeInHierarchy()) SetDataSlot();
    });
}

void Equip::OnDestroyed() {
    // The listener captures this screen and would be called on a destroyed object if it stayed
    // registered. An id below 0 counts as no listener.
    if (languageListener_ >= 0) Localize::RemoveLanguageListener(languageListener_);
}

void Equip::OnEnabled() {
    // Opened by the hero screen's button while that screen is still up.
    fromSelectHero = SelectHero::Ins && SelectHero::Ins->gameObject().activeInHierarchy();
    if (UiImage* full = fullSlot.Get()) {
        // A fade may still be running from the last visit. It is stopped before the alpha is
        // cleared, because its next step would otherwise overwrite the 0.
        TweenManager::Get().KillAll(&full->gameObject());
        if (UiGroup* g = full->gameObject().GetComponent<UiGroup>()) g->alpha = 0.0f;
    }
    PopupWidgets::Play(TypeClip::popup);
}

void Equip::OnDisabled() {
    // Closes the card along with the screen, so the next visit does not open on an item from the
    // last one.
    if (GameObject* card = detailItemObj.Get()) card->SetActive(false);
}

void Equip::OnClickBack() {
    // Read before BackFrom runs, so nothing that call sets off can change where the player returns
    // to.
    const bool backToHeroes = fromSelectHero;
    HomePage::BackFrom(gameObject());
    if (backToHeroes && SelectHero::Ins) SelectHero::Ins->gameObject().SetActive(true);
}

// Sets all tabs on each call, not just the old and new one, so it works from any earlier state. An
// index outside the range would leave no tab selected.
void Equip::OnClickTab(int i) {
    PopupWidgets::Play(TypeClip::click);
    for (int t = 0; t < static_cast<int>(tabInEquip.size()); ++t) {
        TabInEquipInfo& tab = tabInEquip[static_cast<size_t>(t)];
        const bool selected = t == i;
        if (UiButton* b = tab.btnTab.Get()) b->SetPictures(tab.sprite[selected ? 1 : 0], "");
        else if (UiImage* img = tab.img.Get()) img->SetSprite(tab.sprite[selected ? 1 : 0]);
        if (GameObject* go = tab.go.Get()) go->SetActive(selected);
    }
}

// Keeps a pointer to the hero, not a copy, so the hero must live as long as the screen uses it.
// The slots go first because SetDataSlot reloads the hero's saved state, which the skill tab is
// then handed.
void Equip::SetData(HeroInfo& hero) {
    heroInfo = &hero;
    SetDataSlot();
    if (showHeroSkills) showHeroSkills(hero);
}

// Fetches the catalog pointer on first use and keeps it. While GameManager or its data is not
// ready it returns false, and a later call tries again.
bool Equip::TakeCatalog() {
    if (!dataItem && GameManager::Ins && GameManager::Ins->dataControl)
        dataItem = &GameManager::Ins->dataControl->dataItem;
    return dataItem != nullptr;
}

void Equip::LoadInventory() {
    try {
        Utils::LoadGameData(Config::DATA_ITEM, dataItemUpdate);
    } catch (const DataLoadError&) {
        // Drops whatever a failed load left behind. With an empty inventory no worn id can be
        // found, so SetDataSlot shows those slots as empty.
        dataItemUpdate = DataItem2();
    }
}

void Equip::SetDataSlot() {
    if (!heroInfo) {
        Log::Error("Equip: no hero to show");
        return;
    }
    TakeCatalog();
    LoadInventory();
    // Inventory, catalog and hero state must be in place before the loop, which joins the three.
    heroInfo->LoadHeroInfo2();

    for (size_t i = 0; i < slotItemInfo.size(); ++i) {
        SlotItemInfo& view = slotItemInfo[i];
        UpgradeItemInfo* upgrade = view.upgradeItemInfo.Get();
        const SlotItem& slot = heroInfo->heroInfo2.slotItems[i];
        // Each slot is first reset to empty, together with its upgrade panel. The three early
        // exits below can then simply continue without leaving an earlier hero's item on show.
        view.isUse = false;
        view.Hide();
        if (upgrade) upgrade->gameObject().SetActive(false);
        if (!slot.isSet) continue;
        // A slot stores only the item's id. The inventory gives that item's kind, grade and level,
        // and the catalog gives the values for the kind and grade.
        const ItemInfo* item = dataItemUpdate.FindItemById(slot.id);
        if (!item) {
            Log::Error("Error Not find item with id =", slot.id);
            continue;
        }
        const BaseItemInfo* info = dataItem ? dataItem->FindItem(item->typeItem, item->typeItemDetail) : nullptr;
        if (!info) {
            // An item unknown to the catalog has no values to show or add, so it is logged and
            // left out of the totals; the saved slot itself is not changed here.
            Log::Error("No catalog entry for item ", item->id, " (kind ", static_cast<int>(item->typeItem),
                       ", grade ", static_cast<int>(item->typeItemDetail), "); slot counted as empty");
            continue;
        }
        view.isUse = true;
        view.Show();
        if (upgrade) upgrade->gameObject().SetActive(true);
        view.typeItemDetail = item->typeItemDetail;
        // Level and id belong to this one item; the start and per-level values are common to its
        // kind and grade.
        view.SetData(info->nameItem, info->icon, item->level, info->levelMax, info->atkStart, info->atkPer,
                     info->hpStart, info->hpPer, info->critStart, info->critPer, info->coinStart, item->id,
                     item->typeItem);
    }
    // Comes after the loop because the totals are summed from the views just filled.
    SetDataHero();
}

void Equip::SetDataHero() {
    if (!heroInfo) return;
    LoadInventory();
    TakeCatalog();
    float a = 0.0f, h = 0.0f, c = 0.0f;
    for (const SlotItemInfo& view : slotItemInfo) {
        // Skipped views may still hold the numbers of an item worn earlier; isUse keeps those out
        // of the sums.
        if (!view.isUse) continue;
        a += view.atk;
        h += view.hp;
        c += view.crit;
    }
    const int level = heroInfo->heroInfo2.currentLevel;
    // Worn items add to the hero's own value for the level: attacks of 30 and 45 add 75 to what
    // GetDamage returns.
    totalAtk = a + GameManager::GetDamage(level, heroInfo->attackStart);
    // Hit points grow with the damage formula, not the enemies' hit-point one.
    totalHp = h + GameManager::GetDamage(level, heroInfo->hpStart);
    // Critical rate comes from items alone and is a fraction: 0.05 and 0.03 make 0.08. A sum above
    // kMaxCritRate is cut to it.
    totalCrit = std::min(c, kMaxCritRate);
    WriteHeroPanel();
}

// Uses heroInfo without a check, so a hero must be set; SetDataHero returns early when there is
// none.
void Equip::WriteHeroPanel() {
    const HeroInfo& hero = *heroInfo;
    if (UiImage* i = imgHero.Get()) i->SetSprite(hero.iconBigDecription);
    SetText(txtNameHero, hero.nameHero);
    SetText(txtLevel, GrowthTexts::Line("growth.heroLevel", "Lv. {0}", std::to_string(hero.heroInfo2.currentLevel)));
    // With star at 3, pictures 0 to 2 get the filled star and pictures 3 and 4 the empty one.
    for (size_t s = 0; s < starObj.size(); ++s)
        if (UiImage* star = starObj[s].Get()) star->SetSprite(iconStars[static_cast<int>(s) < hero.star ? 1 : 0]);
    SetText(txtExp, GrowthTexts::Whole(hero.heroInfo2.exp) + " / " +
                        GrowthTexts::Whole(GameManager::GetNextExp(hero.heroInfo2.currentLevel)));
    SetText(txtDamage, GrowthTexts::Whole(totalAtk));
    SetText(txtHp, GrowthTexts::Whole(totalHp));
    // One decimal of a percentage: "0.0" with nothing worn.
    char crit[32];
    // The total is a fraction, shown times 100 with one decimal: 0.125 reads "12.5%". snprintf
    // cuts text that would not fit the buffer.
    std::snprintf(crit, sizeof crit, "%.1f", static_cast<double>(totalCrit) * 100.0);
    SetText(txtCrit, std::string(crit) + "%");
}

void Equip::SaveDataEquip() {
    if (heroInfo) heroInfo->SaveHeroInfo2();
}

void Equip::EffectFullSlot() {
    PopupWidgets::Play(TypeClip::denied);
    UiImage* full = fullSlot.Get();
    if (!full) return;
    GameObject* g = &full->gameObject();
    // Stops a fade still under way, so repeated attempts show the banner at full strength again
    // instead of having two fades write the same alpha.
    TweenManager::Get().KillAll(g);
    UiGroup* group = g->GetComponent<UiGroup>();
    if (!group) return;
    group->alpha = 1.0f;
    // The tween's callbacks run on later frames, when the banner may already be gone; the handle
    // lets them check each time.
    Handle<UiGroup> fade(group);
    Tween::Fade(g, [fade] { return fade.Get() ? fade.Get()->alpha : 0.0f; },
                [fade](float a) {
                    if (UiGroup* f = fade.Get()) f->alpha = a;
                },
                0.0f, kFullSlotFade)
        .SetUnscaled();
}

void Equip::OnClickBtnSlot(int i) {
    // The range is tested before the array is read, and a click on an empty slot does nothing, so
    // the card opens only for a worn item.
    if (i < 0 || i >= static_cast<int>(slotItemInfo.size()) || !slotItemInfo[static_cast<size_t>(i)].isUse) return;
    const SlotItemInfo& s = slotItemInfo[static_cast<size_t>(i)];
    if (GameObject* card = detailItemObj.Get()) card->SetActive(true);
    PopupWidgets::Play(TypeClip::click);
    // The slot index i becomes detailItem.current, which ties the Remove button to this slot.
    detailItem.SetData(s.nameItem, i, s.icon, s.typeItemDetail, s.cost, s.atk, s.hp, s.crit);
}

void Equip::OnClickBtnRemoveSlot() {
    PopupWidgets::Play(TypeClip::click);
    if (GameObject* card = detailItemObj.Get()) card->SetActive(false);
    if (!heroInfo) return;
    const int slot = detailItem.current;
    // Taken before the removal, because the list still needs the id at the end and SetDataSlot
    // refills the views.
    const int id = slotItemInfo[static_cast<size_t>(slot)].id;
    // Any outcome other than done leaves the slot view, the item list and the totals as they were;
    // only the card has closed.
    if (HeroGrowth::RemoveItem(*heroInfo, slot) != HeroGrowth::Outcome::done) return;
    slotItemInfo[static_cast<size_t>(slot)].Hide();
    // Passes the removed item's id to the list of unequipped items with false, as it is no longer
    // worn.
    if (GridEquipItem* grid = gridEquipItem.Get()) grid->EquipItem(id, false);
    // Reads the saved state back and recomputes the totals without the removed item.
    SetDataSlot();
}

}  // namespace gb
