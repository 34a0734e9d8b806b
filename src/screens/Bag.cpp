/*
 * Builds and runs the bag screen, where the player browses items by kind and sells them. A tab
 * sets the grid's kind; the grid passes it to the shared DataItemBag, refreshes the rows there and
 * has the list ask CellAt for each cell. Clicking a cell slides the grid aside and fills the
 * detail panel, whose sale goes through HeroGrowth and then reloads the holder, which calls back
 * into the grid. Create builds and links the objects, while the OnStart methods attach the
 * listeners, so the links must be set before those run.
 */
#include "screens/Bag.h"

#include <algorithm>

#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/DataItem.h"
#include "data/DataItemBag.h"
#include "data/HeroGrowth.h"
#include "data/ItemGradeTint.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiListView.h"
#include "platform/ui/UiText.h"
#include "screens/GridEquipItem.h"
#include "screens/GrowthTexts.h"
#include "screens/HomePage.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {

constexpr Color kShade(0.05f, 0.07f, 0.13f, 0.94f);

// Null while there is no GameManager or it has no holder, so callers check before use.
DataItemBag* Holder() { return GameManager::Ins ? GameManager::Ins->dataItemManager.Get() : nullptr; }

const DataItem* Catalog() {
    return GameManager::Ins && GameManager::Ins->dataControl ? &GameManager::Ins->dataControl->dataItem : nullptr;
}

// The result goes into text keys (growth.kind.*) and tab names (bag.tab.*), so changing a word
// here breaks the lookups that use it. Note that crytal maps to "crystal".
const char* KindKey(TypeItem kind) {
    switch (kind) {
        case TypeItem::weapon: return "weapon";
        case TypeItem::ring: return "ring";
        case TypeItem::armor: return "armor";
        case TypeItem::shield: return "shield";
        case TypeItem::crytal: return "crystal";
    }
    return "item";
}

// %g drops trailing zeros, so 12.0 reads "12" and 0.5 stays "0.5"; it keeps six significant
// digits.
std::string General(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

// --- cells ----------------------------------------------------------------------

GameObject* BagItem::CreateView(Scene& scene, GameObject* parent, glm::vec2 size) {
    // Used as the list's "Cell" template. Only the parts are built here, with an empty icon and
    // count; Init fills them for a row. The badge sits in the lower right corner: for a 124-pixel
    // cell its centre is at (40, 42) from the middle.
    GameObject* cell = &PopupWidgets::Image(scene, "Cell", parent, {0, 0}, size, "item_slot", true)->gameObject();
    auto* info = cell->AddComponent<BagItem>();
    info->btn = cell->AddComponent<UiButton>();
    info->imgItem = PopupWidgets::Image(scene, "Icon", cell, {0, -4}, size * 0.72f, "");
    info->imgItem->preserveAspect = true;
    GameObject* badge = &PopupWidgets::Image(scene, "Badge", cell, {size.x / 2 - 22, size.y / 2 - 20}, {52, 40}, "count_badge")->gameObject();
    info->txtCount = PopupWidgets::Label(scene, "Count", badge, {0, -1}, {50, 36}, 26, "");
    return cell;
}

void BagItem::OnStart() {
    if (UiButton* b = btn.Get()) b->AddListener([this] { OnClick(); });
}

void BagItem::Init(int itemIndex_, TypeItem typeItem_, TypeItemDetail typeItemDetail_, const std::string& icon,
                   int count, const std::string& nameItem_) {
    // Takes all it shows from its arguments, so calling it again turns the same view into another
    // row. The `bag` link is not among them; CellAt sets it.
    itemIndex = itemIndex_;
    typeItem = typeItem_;
    typeItemDetail = typeItemDetail_;
    totalCount = count;
    nameItem = nameItem_;
    if (UiImage* i = imgItem.Get()) {
        i->SetSprite(icon);
        i->color = ItemGradeTint::Get().TintOf(typeItemDetail);
    }
    if (UiText* t = txtCount.Get()) t->SetText(std::to_string(count));
}

void BagItem::Refresh(int n) {
    // Only a partial sale is written here: 2 sold from 5 shows 3. Selling the whole stack leaves
    // the number alone, and the grid's refresh after the sale deals with the row.
    if (n >= totalCount) return;
    totalCount -= n;
    if (UiText* t = txtCount.Get()) t->SetText(std::to_string(totalCount));
}

void BagItem::OnClick() {
    PopupWidgets::Play(TypeClip::click);
    Bag* screen = bag.Get();
    if (!screen) return;
    // The grid moves left first to make room for the panel on the right;
    // ItemBagDetail::OnClickBtnClose moves it back.
    screen->MoveBag(false);
    ItemBagDetail* detail = screen->bagDetail.Get();
    if (detail) detail->gameObject().SetActive(true);
    const DataItem* catalog = Catalog();
    const BaseItemInfo* info = catalog ? catalog->FindItem(typeItem, typeItemDetail) : nullptr;
    if (!info || !detail) return;
    // Price and stats come from the catalogue entry for this kind and grade, while the name and
    // count come from the bag row the cell was filled with.
    detail->Init(this, typeItem, typeItemDetail, nameItem, info->icon, info->coinStart,
                 info->atkStart, info->hpStart, info->critStart, totalCount);
}

// --- the grid -------------------------------------------------------------------

void GridListViewBag::OnStart() {
    if (UiListView* list = listView.Get()) {
        // Replaces the column count that Bag::Create gave the list.
        list->columns = mItemCountPerRow;
        list->onGetItemByIndex = [this](UiListView& l, int index) { return CellAt(l, index); };
    }
    // RefreshList does nothing until this is set, because OnEnabled or a tab may call it before
    // the list has its cell callback. The kind a tab chose meanwhile is kept in typeItem and used
    // by the refresh below.
    isCreate = true;
    canRefresh = true;
    RefreshList();
}

void GridListViewBag::OnEnabled() { RefreshList(); }

void GridListViewBag::RefreshList() {
    if (!isCreate) return;
    DataItemBag* holder = Holder();
    if (!holder) return;
    holder->LoadData();
    // The order matters: the holder needs the kind before it refreshes its source, and the count
    // is read only after that. The holder is shared, so its current kind is whichever was set
    // last.
    holder->typeItemCurrent = typeItem;
    holder->DoRefreshDataSource();
    mItemTotalCount = holder->totalDataCount();
    // mItemTotalCount is stored before this call because CellAt checks indices against it when the
    // list asks for cells.
    if (UiListView* list = listView.Get()) list->SetListItemCount(mItemTotalCount);
}

GameObject* GridListViewBag::CellAt(UiListView& list, int index) {
    const DataItemBag* holder = Holder();
    // An index past the last row, or a missing holder, gives null, so the list gets no cell for
    // it.
    const ItemData* row = holder && index < mItemTotalCount ? holder->GetItemDataByIndex(index) : nullptr;
    if (!row) return nullptr;
    GameObject* view = list.NewListViewItem("Cell");
    BagItem* cell = view ? view->GetComponent<BagItem>() : nullptr;
    if (!cell) return view;
    cell->bag = bag;
    cell->Init(index, typeItem, row->type, row->mIcon, row->count, row->nameItem);
    // The name carries the row index, so it follows the position in the grid and not the item.
    MenuWidgets::Name(cell->btn.Get(), "bag.cell." + std::to_string(index));
    return view;
}

// --- the grade's panel ------------------------------------------------------------

void ItemBagDetail::OnStart() {
    if (UiButton* b = btnAdd.Get()) b->AddListener([this] { OnClickBtnAdd(); });
    if (UiButton* b = btnDecrease.Get()) b->AddListener([this] { OnClickBtnDecrease(); });
    if (UiButton* b = btnSell.Get()) b->AddListener([this] { OnClickBtnSell(); });
    if (UiButton* b = btnClose.Get()) b->AddListener([this] { OnClickBtnClose(); });
}

void ItemBagDetail::OnEnabled() { PopupWidgets::Play(TypeClip::popup); }
void ItemBagDetail::OnDisabled() { PopupWidgets::Play(TypeClip::clickBack); }

void ItemBagDetail::Init(BagItem* cell, TypeItem typeItem_, TypeItemDetail typeItemDetail_, const std::string& name,
                         const std::string& icon, int cost, float atk, float hp, float crit, int countMax_) {
    // Keeps the cell so that a sale can lower its number, and copies the rest. The selection
    // starts at 1, so a stack of five opens as "1/5".
    bagItem = cell;
    typeItem = typeItem_;
    typeItemDetail = typeItemDetail_;
    countCurr = 1;
    countMax = countMax_;
    coin = cost;
    if (UiImage* i = imgIcon.Get()) {
        i->SetSprite(icon);
        i->color = ItemGradeTint::Get().TintOf(typeItemDetail);
    }
    if (UiText* t = txtName.Get()) t->SetText(GrowthTexts::ItemName(name));
    if (UiText* t = txtCost.Get()) t->SetText(GrowthTexts::Line("growth.bagCost", "Cost: {0}", std::to_string(cost)));
    if (UiText* t = txtAtk.Get()) t->SetText(GrowthTexts::Line("growth.bagAtk", "Atk:       {0}", General(atk)));
    if (UiText* t = txtHp.Get()) t->SetText(GrowthTexts::Line("growth.bagHp", "Hp:       {0}", General(hp)));
    if (UiText* t = txtCrit.Get()) t->SetText(GrowthTexts::Line("growth.bagCrit", "Crit:       {0}", GrowthTexts::Percent(crit)));
    WriteCount();
}

void ItemBagDetail::WriteCount() {
    if (UiText* t = txtCount.Get()) t->SetText(std::to_string(countCurr) + "/" + std::to_string(countMax));
}

void ItemBagDetail::OnClickBtnAdd() {
    // Together with the check in OnClickBtnDecrease this keeps the selection between 1 and
    // countMax; a press at either end only plays the denied sound.
    if (countCurr >= countMax) {
        PopupWidgets::Play(TypeClip::denied);
        return;
    }
    PopupWidgets::Play(TypeClip::click);
    ++countCurr;
    WriteCount();
}

void ItemBagDetail::OnClickBtnDecrease() {
    if (countCurr < 2) {
        PopupWidgets::Play(TypeClip::denied);
        return;
    }
    PopupWidgets::Play(TypeClip::click);
    --countCurr;
    WriteCount();
}

void ItemBagDetail::OnClickBtnSell() {
    const int n = countCurr;
    // After a sale of the whole stack both counts are 0, so another press cannot sell again.
    if (n <= 0 || countMax <= 0) return;
    const DataItem* catalog = Catalog();
    if (!catalog) return;
    // Lowered before the grid is refreshed, since that refresh may hand the cell to another row.
    if (BagItem* cell = bagItem.Get()) cell->Refresh(n);
    // The sale pays for what it really removed: a save changed behind the
    // panel's back can hold fewer than it shows.
    const int sold = HeroGrowth::SellItems(*catalog, typeItem, typeItemDetail, n);
    if (DataItemBag* holder = Holder()) {
        holder->LoadData();
        // Bag::OnStart sets this callback and OnDestroyed clears it, so it can be empty.
        if (holder->refreshList) holder->refreshList();
    }
    countMax = std::max(0, countMax - std::max(sold, n));
    // Selling 2 of 5 leaves "1/3". Selling all 5 leaves "0/0", and the panel closes itself below.
    countCurr = countMax > 0 ? 1 : 0;
    WriteCount();
    if (countCurr == 0) OnClickBtnClose();
    if (Bag* screen = bag.Get())
        if (GridEquipItem* items = screen->equipItems.Get()) {
            // A linked equipment grid loads its data again before its list is refreshed, so it
            // does not go on showing the state before the sale.
            items->LoadData();
            items->RefreshList();
        }
}

void ItemBagDetail::OnClickBtnClose() {
    // Switching the panel off also plays the back sound, through OnDisabled.
    gameObject().SetActive(false);
    if (Bag* screen = bag.Get()) screen->MoveBag(true);
}

// --- the screen ----------------------------------------------------------------------

Bag* Bag::Create(Scene& scene, GameObject* canvas) {
    GameObject* root = PopupWidgets::Fill(scene, "Bag", canvas);
    // Switched off before any component is added and still off when Create returns, so the screen
    // is not shown half built; the caller decides when to open it.
    root->SetActive(false);
    auto* screen = root->AddComponent<Bag>();
    PopupWidgets::Shade(scene, root, kShade);
    GameObject* banner = &PopupWidgets::Image(scene, "Banner", root, {0, -470}, {560, 140}, "title_ribbon")->gameObject();
    PopupWidgets::Localized(PopupWidgets::Label(scene, "Title", banner, {0, -8}, {460, 90}, 56, "BAG"), "growth.bagTitle");
    screen->btnBack = MenuWidgets::RoundButton(scene, "bag.btnBack", root, {-850, -460}, 120, "btn_round_purple", "icon_back");
    PopupWidgets::PinToSide(&screen->btnBack->gameObject());

    // The three arrays run in parallel and the loop below counts to 5. A new kind needs an entry
    // in each, a case in KindKey and room in the tab row.
    const TypeItem kinds[] = {TypeItem::weapon, TypeItem::ring, TypeItem::armor, TypeItem::shield, TypeItem::crytal};
    const char* icons[] = {"itemWeapon", "itemRing", "itemArmor", "itemShield", "itemCrystal"};
    const char* english[] = {"Weapons", "Rings", "Armor", "Shields", "Crystals"};
    // Tabs and grid share this parent so that MoveBag can slide them as one; the back button and
    // the detail panel hang on the root and stay put.
    GameObject* parent = PopupWidgets::Element(scene, "ParentBag", root, {kGridRight, 0}, {1920, 1080});
    screen->parentBag = parent;
    for (int i = 0; i < 5; ++i) {
        ButtonTabBag tab;
        tab.typeItem = kinds[i];
        // Tab centres run from -590 to 210 in steps of 200, which centres the row on -190, the
        // same x as the grid panel. It starts with the unselected picture; InitTab picks the right
        // one later.
        tab.btn = PopupWidgets::Button(scene, "Tab", parent, {-190.0f - 400.0f + 200.0f * i, -330}, {190, 96},
                                       tab.spriteBtn[0], "", "", 30);
        tab.imgBtn = tab.btn->targetImage();
        PopupWidgets::Image(scene, "Kind", &tab.btn->gameObject(), {-52, -2}, {60, 60}, icons[i]);
        PopupWidgets::Localized(PopupWidgets::Label(scene, "Name", &tab.btn->gameObject(), {28, -2}, {110, 40}, 24, english[i]),
                                std::string("growth.kind.") + KindKey(kinds[i]));
        MenuWidgets::Name(tab.btn.Get(), std::string("bag.tab.") + KindKey(kinds[i]));
        // The tab is copied into the list, so its fields must be complete by now.
        screen->btnTab.push_back(tab);
    }
    GameObject* gridPanel = &PopupWidgets::Image(scene, "GridPanel", parent, {-190, 80}, {1060, 680}, "panel_rounded", true)->gameObject();
    GameObject* gridObject = PopupWidgets::Element(scene, "bag.grid", gridPanel, {0, 0}, {1020, 640});
    gridObject->AddComponent<UiImage>()->color = Color(0, 0, 0, 0);
    auto* list = gridObject->AddComponent<UiListView>();
    // Seven cells of 124 with six gaps of 16 take 964 pixels, which fits the 1020 of the grid.
    list->itemSize = {124, 124};
    list->spacing = 16;
    list->columns = 7;
    Scene* scenePtr = &scene;
    // The list keeps this function for later, so it holds a pointer to the scene, which must
    // outlive the list.
    list->RegisterTemplate("Cell", [scenePtr](UiListView& l) { return BagItem::CreateView(*scenePtr, l.content(), l.itemSize); });
    auto* grid = gridObject->AddComponent<GridListViewBag>();
    grid->listView = list;
    grid->bag = screen;
    screen->gridListViewBag = grid;

    // The grade's panel on the right, shown while the grid stands aside.
    GameObject* panel = PopupWidgets::PinToSide(
        &PopupWidgets::Image(scene, "Detail", root, {640, 60}, {560, 760}, "panel_rounded", true)->gameObject());
    auto* d = panel->AddComponent<ItemBagDetail>();
    MenuWidgets::Name(panel, "bag.detail");
    d->bag = screen;
    d->txtName = PopupWidgets::Label(scene, "Name", panel, {0, -320}, {520, 64}, 44, "", PopupWidgets::kGold);
    MenuWidgets::Name(d->txtName.Get(), "bag.detail.txtName");
    PopupWidgets::Image(scene, "Slot", panel, {0, -190}, {170, 170}, "item_slot");
    d->imgIcon = PopupWidgets::Image(scene, "Icon", panel, {0, -196}, {130, 130}, "");
    d->imgIcon->preserveAspect = true;
    d->txtCost = PopupWidgets::Label(scene, "Cost", panel, {0, -60}, {480, 44}, 34, "", PopupWidgets::kGold);
    d->txtAtk = PopupWidgets::Label(scene, "Atk", panel, {0, -4}, {480, 40}, 32, "", Color::White(), TextAlignH::Left);
    d->txtHp = PopupWidgets::Label(scene, "Hp", panel, {0, 44}, {480, 40}, 32, "", Color::White(), TextAlignH::Left);
    d->txtCrit = PopupWidgets::Label(scene, "Crit", panel, {0, 92}, {480, 40}, 32, "", Color::White(), TextAlignH::Left);
    d->btnDecrease = MenuWidgets::RoundButton(scene, "bag.detail.btnDecrease", panel, {-170, 180}, 90, "btn_round_red", "icon_arrow");
    // The icon is mirrored so that the arrow points the other way for the decrease button.
    if (GameObject* arrow = &MenuWidgets::IconOf(d->btnDecrease.Get())->gameObject())
        arrow->transform().localScale.x = -1.0f;
    d->btnAdd = MenuWidgets::RoundButton(scene, "bag.detail.btnAdd", panel, {170, 180}, 90, "btn_round_green", "icon_plus");
    d->txtCount = PopupWidgets::Label(scene, "Count", panel, {0, 180}, {200, 64}, 48, "");
    MenuWidgets::Name(d->txtCount.Get(), "bag.detail.txtCount");
    d->btnSell = PopupWidgets::Button(scene, "Sell", panel, {0, 300}, {320, 96}, "btn_orange", "btn_orange_pressed", "Sell", 40);
    PopupWidgets::Localized(d->btnSell.Get(), "growth.btnSell");
    MenuWidgets::Name(d->btnSell.Get(), "bag.detail.btnSell");
    d->btnClose = MenuWidgets::RoundButton(scene, "bag.detail.btnClose", panel, {250, -350}, 86, "btn_round_red", "icon_close");
    panel->SetActive(false);
    screen->bagDetail = d;
    return screen;
}

void Bag::OnStart() {
    if (UiButton* b = btnBack.Get()) b->AddListener([this] { HomePage::BackFrom(gameObject()); });
    // Counted once here; tabs added afterwards would get no listener and no redraw.
    maxTab = static_cast<int>(btnTab.size());
    for (int i = 0; i < maxTab; ++i)
        if (UiButton* b = btnTab[static_cast<size_t>(i)].btn.Get()) b->AddListener([this, i] { OnClickBtn(i); });
    // Opens on the first tab, weapons, and sets the other tabs to their unselected picture.
    for (int i = 0; i < maxTab; ++i) InitTab(i, i == 0);
    if (GameObject* p = parentBag.Get()) p->transform().localPosition = {kGridRight, 0.0f, 0.0f};
    if (ItemBagDetail* d = bagDetail.Get()) d->gameObject().SetActive(false);
    if (DataItemBag* holder = Holder()) {
        // The holder belongs to GameManager and not to this screen, so the callback keeps a handle
        // and checks it on each call instead of trusting a raw pointer to the grid.
        Handle<GridListViewBag> grid(gridListViewBag);
        holder->refreshList = [grid] {
            if (GridListViewBag* g = grid.Get()) g->RefreshList();
        };
    }
}

void Bag::OnEnabled() {
    if (DataItemBag* holder = Holder()) holder->LoadData();
}

void Bag::OnDestroyed() {
    // The holder has one callback slot; emptying it stops later reloads from calling into a
    // destroyed screen.
    if (DataItemBag* holder = Holder()) holder->refreshList = nullptr;
}

void Bag::MoveBag(bool right) {
    GameObject* p = parentBag.Get();
    if (!p) return;
    // Unscaled time keeps the slide at the same speed when game time is slowed or paused.
    Tween::LocalMoveX(p, right ? kGridRight : kGridLeft, kSlideSeconds).SetUnscaled();
}

void Bag::OnClickBtn(int j) {
    PopupWidgets::Play(TypeClip::click);
    // Every tab is set again, so just one ends up selected, and only that one refreshes the grid.
    for (int i = 0; i < maxTab; ++i) InitTab(i, i == j);
}

void Bag::InitTab(int i, bool isSelected) {
    ButtonTabBag& tab = btnTab[static_cast<size_t>(i)];
    // Picture 0 is the idle look and 1 the selected one. The button gets the picture when it
    // exists; the bare image is used only without one.
    if (UiButton* b = tab.btn.Get()) b->SetPictures(tab.spriteBtn[isSelected ? 1 : 0], "");
    else if (UiImage* img = tab.imgBtn.Get()) img->SetSprite(tab.spriteBtn[isSelected ? 1 : 0]);
    if (!isSelected) return;
    if (GridListViewBag* grid = gridListViewBag.Get()) {
        // Must be set before RefreshList, which hands this kind to the holder.
        grid->typeItem = tab.typeItem;
        grid->RefreshList();
    }
}

}  // namespace gb
