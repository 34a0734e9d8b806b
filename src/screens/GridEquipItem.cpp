/*
 * Lists the items nobody wears and puts one on the shown hero at a press. LoadData() copies the
 * unworn items of the saved bag into listItemUnEquip, and RowAt() joins each with its catalog
 * entry for the icon and starting values. A press goes through HeroGrowth::EquipItem(); when that
 * succeeds the screen redraws its slots and GridEquipItem::EquipItem() takes the item off the
 * list. Since the list is a copy, each change of a worn flag has to be repeated on it.
 */
#include "screens/GridEquipItem.h"

#include <algorithm>

#include "core/Config.h"
#include "core/GameManager.h"
#include "data/DataItem.h"
#include "data/HeroGrowth.h"
#include "data/ItemGradeTint.h"
#include "data/Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiListView.h"
#include "platform/ui/UiText.h"
#include "screens/Equip.h"
#include "screens/GrowthTexts.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"

namespace gb {

// --- one row -------------------------------------------------------------------

GameObject* EquipItemInfo::CreateView(Scene& scene, GameObject* parent, glm::vec2 size) {
    GameObject* row = &PopupWidgets::Image(scene, "Row", parent, {0, 0}, size, "row_panel", true)->gameObject();
    auto* info = row->AddComponent<EquipItemInfo>();
    // Positions count from the row's centre, so `left` is its left edge. In a row 900 wide it is
    // -450: the slot sits at -380 and the button, placed from the right edge, at 354.
    const float left = -size.x / 2;
    PopupWidgets::Image(scene, "Slot", row, {left + 70, 0}, {96, 96}, "item_slot");
    info->imgIcon = PopupWidgets::Image(scene, "Icon", row, {left + 70, -4}, {76, 76}, "");
    info->imgIcon->preserveAspect = true;
    info->txtLevel = PopupWidgets::Label(scene, "Level", row, {left + 70, 34}, {96, 30}, 24, "");
    info->txtAtk = PopupWidgets::Label(scene, "Atk", row, {left + 230, 0}, {180, 44}, 32, "", Color::White(),
                                       TextAlignH::Left);
    info->txtHp = PopupWidgets::Label(scene, "Hp", row, {left + 420, 0}, {190, 44}, 32, "", Color::White(),
                                      TextAlignH::Left);
    info->txtCrit = PopupWidgets::Label(scene, "Crit", row, {left + 600, 0}, {170, 44}, 32, "", Color::White(),
                                        TextAlignH::Left);
    info->btnEquip = PopupWidgets::Button(scene, "Equip", row, {size.x / 2 - 96, 0}, {170, 80}, "btn_orange",
                                          "btn_orange_pressed", "Equip", 34);
    PopupWidgets::Localized(info->btnEquip.Get(), "growth.btnEquip");
    return row;
}

void EquipItemInfo::OnStart() {
    if (UiButton* b = btnEquip.Get()) b->AddListener([this] { OnClickEquip(); });
}

// Takes the catalog's starting values and scales them to `level` here, so callers must not scale
// them first. The id is kept for OnClickEquip().
void EquipItemInfo::SetData(int id_, const std::string& icon, TypeItemDetail grade, int level, float atk,
                            float /*atkPer*/, float hp, float /*hpPer*/, float crit, float /*critPer*/) {
    id = id_;
    if (UiImage* i = imgIcon.Get()) {
        i->SetSprite(icon);
        i->color = ItemGradeTint::Get().TintOf(grade);
    }
    if (UiText* t = txtLevel.Get()) t->SetText(GrowthTexts::Line("growth.itemLevel", "Lv.{0}", std::to_string(level)));
    // Attack, hit points and crit all grow by the same rule, whatever the function's name says. A
    // result of 0 hides its line, so an item shows just the values it has.
    const float a = GameManager::GetDamage(level, atk);
    const float h = GameManager::GetDamage(level, hp);
    const float c = GameManager::GetDamage(level, crit);
    GrowthTexts::ValueLine(txtAtk.Get(), "growth.atk", "Atk   {0}", a, GrowthTexts::Whole(a));
    GrowthTexts::ValueLine(txtHp.Get(), "growth.hp", "Hp   {0}", h, GrowthTexts::Whole(h));
    GrowthTexts::ValueLine(txtCrit.Get(), "growth.crit", "Crit   {0}", c, GrowthTexts::Percent(c));
}

void EquipItemInfo::OnClickEquip() {
    Equip* screen = equip.Get();
    if (!screen || !screen->heroInfo) return;
    int slot = -1;
    // A hero without a free slot gets the screen's own effect; the other refusals share the denied
    // sound. Both return before anything is redrawn.
    switch (HeroGrowth::EquipItem(*screen->heroInfo, id, &slot)) {
        case HeroGrowth::Outcome::full: screen->EffectFullSlot(); return;
        case HeroGrowth::Outcome::done: break;
        default: PopupWidgets::Play(TypeClip::denied); return;
    }
    PopupWidgets::Play(TypeClip::equip);
    screen->SetDataSlot();
    // Must stay the last step: the redraw may refill this very row with another item and change
    // `id`, which is why the grid takes it by value.
    if (GridEquipItem* grid = screen->gridEquipItem.Get()) grid->EquipItem(id, true);
}

// --- the list ------------------------------------------------------------------

void GridEquipItem::LoadData() {
    try {
        Utils::LoadGameData(Config::DATA_ITEM, dataItemUpdate);
    } catch (const DataLoadError&) {
        // A bag that cannot be read counts as empty, so the list shows no rows instead of old
        // ones.
        dataItemUpdate = DataItem2();
    }
    listItemUnEquip.clear();
    for (const ItemInfo& item : dataItemUpdate.listItem)
        if (!item.isEquip) listItemUnEquip.push_back(item);
}

void GridEquipItem::OnStart() {
    // Loaded before the list is wired, because the count below comes from listItemUnEquip.
    LoadData();
    if (UiListView* list = listView.Get()) {
        list->onGetItemByIndex = [this](UiListView& l, int index) { return RowAt(l, index); };
        list->SetListItemCount(static_cast<int>(listItemUnEquip.size()));
    }
    isCanRefresh = true;
}

void GridEquipItem::OnEnabled() {
    // Reading again on each enable picks up changes made elsewhere and restores bag order. Before
    // OnStart() has run, RefreshList() returns at once and only the data is loaded.
    LoadData();
    RefreshList();
}

// Frees the copy of the bag only; listItemUnEquip stays, so the list can still ask for rows.
void GridEquipItem::OnDisabled() { dataItemUpdate = DataItem2(); }

void GridEquipItem::RefreshList() {
    if (!isCanRefresh) return;
    if (UiListView* list = listView.Get()) list->SetListItemCount(static_cast<int>(listItemUnEquip.size()));
}

void GridEquipItem::EquipItem(int id, bool isEquip) {
    // The worn flag is already in the file when the data operation equipped
    // or removed the item; this keeps the list's order as the player saw it.
    DataItem2 bag;
    try {
        Utils::LoadGameData(Config::DATA_ITEM, bag);
    } catch (const DataLoadError&) {
        // With no readable bag the list stays as the player last saw it.
        return;
    }
    // Points into the local `bag`, so it is valid only inside this call.
    const ItemInfo* item = bag.FindItemById(id);
    if (!item) {
        Log::Warning("error not finf item ", id);
        return;
    }
    // Writes only when the file disagrees. After a press on a row the flag is normally set
    // already, which spares a second save and a second ReloadDataItem.
    if (item->isEquip != isEquip) HeroGrowth::SetEquipped(id, isEquip);
    auto it = std::find_if(listItemUnEquip.begin(), listItemUnEquip.end(), [id](const ItemInfo& i) { return i.id == id; });
    // Repeating a call changes nothing: a missing item is not erased and a present one is not
    // added again. For example, with ids 4, 7, 9, wearing 7 leaves 4, 9, and taking it off gives
    // 4, 9, 7 until LoadData() restores bag order.
    if (isEquip) {
        if (it != listItemUnEquip.end()) listItemUnEquip.erase(it);
    } else if (it == listItemUnEquip.end()) {
        ItemInfo back = *item;
        // `item` was read before SetEquipped() ran and may still say worn.
        back.isEquip = false;
        listItemUnEquip.push_back(back);
    }
    RefreshList();
}

GameObject* GridEquipItem::RowAt(UiListView& list, int index) {
    if (index < 0 || index >= static_cast<int>(listItemUnEquip.size())) return nullptr;
    GameObject* view = list.NewListViewItem("Row");
    EquipItemInfo* row = view ? view->GetComponent<EquipItemInfo>() : nullptr;
    if (!row) return view;
    row->equip = equip;
    const ItemInfo& item = listItemUnEquip[static_cast<size_t>(index)];
    Equip* screen = equip.Get();
    // TakeCatalog() has to succeed before `dataItem` is used; the short circuit keeps that order.
    const BaseItemInfo* info = screen && screen->TakeCatalog() ? screen->dataItem->FindItem(item.typeItem, item.typeItemDetail)
                                                               : nullptr;
    // The names follow the row's place in the list, not the item, so they are given anew each time
    // a view is reused.
    MenuWidgets::Name(view, "equip.item." + std::to_string(index));
    MenuWidgets::Name(row->btnEquip.Get(), "equip.item." + std::to_string(index) + ".btnEquip");
    MenuWidgets::Name(row->txtAtk.Get(), "equip.item." + std::to_string(index) + ".txtAtk");
    MenuWidgets::Name(row->txtLevel.Get(), "equip.item." + std::to_string(index) + ".txtLevel");
    if (!info) return view;
    row->SetData(item.id, info->icon, item.typeItemDetail, item.level, info->atkStart, info->atkPer, info->hpStart,
                 info->hpPer, info->critStart, info->critPer);
    return view;
}

}  // namespace gb
