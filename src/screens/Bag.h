// The bag: the unequipped items of one kind at a time (a tab per kind),
// grouped by grade in a grid of cells with counts. A cell slides the grid
// aside and opens the grade's panel with its values, price, a quantity
// chooser and Sell.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/EnumControl.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class Bag;
class GameObject;
class GridEquipItem;
class Scene;
class UiButton;
class UiImage;
class UiListView;
class UiText;

/// One kind tab.
struct ButtonTabBag {
    TypeItem typeItem = TypeItem::weapon;
    std::array<std::string, 2> spriteBtn{"tab_normal", "tab_selected"};
    Handle<UiImage> imgBtn;
    Handle<UiButton> btn;
};

/// One grade cell of the grid.
class BagItem : public Behaviour {
public:
    TypeItem typeItem = TypeItem::weapon;
    TypeItemDetail typeItemDetail = TypeItemDetail::None;
    Handle<UiImage> imgItem;
    int itemIndex = 0;
    std::string nameItem;
    Handle<UiText> txtCount;
    Handle<UiButton> btn;
    int totalCount = 0;
    Handle<Bag> bag;

    static GameObject* CreateView(Scene& scene, GameObject* parent, glm::vec2 size);
    void Init(int itemIndex, TypeItem typeItem, TypeItemDetail typeItemDetail, const std::string& icon, int count,
              const std::string& nameItem);
    /// After selling `n`: fewer than all of them only lowers the count here;
    /// the last ones leave the cell to the grid's refresh.
    void Refresh(int n);
    void OnClick();

protected:
    void OnStart() override;
};

/// The grid of grade cells of the kind on show.
class GridListViewBag : public Behaviour {
public:
    TypeItem typeItem = TypeItem::weapon;
    Handle<UiListView> listView;
    int mItemCountPerRow = 7;
    int mItemTotalCount = 70;
    bool isCreate = false;
    bool canRefresh = false;
    Handle<Bag> bag;

    /// Reloads the bag's data holder for `typeItem` and redraws.
    void RefreshList();

protected:
    void OnStart() override;
    void OnEnabled() override;

private:
    GameObject* CellAt(UiListView& list, int index);
};

/// The panel of one grade: values, price, quantity chooser and Sell.
class ItemBagDetail : public Behaviour {
public:
    TypeItem typeItem = TypeItem::weapon;
    TypeItemDetail typeItemDetail = TypeItemDetail::None;
    Handle<UiText> txtName;
    Handle<UiImage> imgIcon;
    Handle<UiText> txtCost, txtAtk, txtHp, txtCrit;
    Handle<UiButton> btnAdd, btnDecrease;
    Handle<UiText> txtCount;
    Handle<UiButton> btnSell, btnClose;
    int countCurr = 0;
    int countMax = 0;
    Handle<BagItem> bagItem;
    int coin = 0;
    Handle<Bag> bag;

    void Init(BagItem* cell, TypeItem typeItem, TypeItemDetail typeItemDetail, const std::string& name,
              const std::string& icon, int cost, float atk, float hp, float crit, int countMax);
    void OnClickBtnAdd();
    void OnClickBtnDecrease();
    void OnClickBtnSell();
    void OnClickBtnClose();

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void WriteCount();
};

class Bag : public Behaviour {
public:
    /// Where the grid stands without and with the panel open (canvas x).
    static constexpr float kGridRight = 190.0f;
    static constexpr float kGridLeft = 0.0f;
    static constexpr float kSlideSeconds = 0.3f;

    Handle<UiButton> btnBack;
    std::vector<ButtonTabBag> btnTab;
    Handle<GameObject> parentBag;
    int maxTab = 0;
    Handle<ItemBagDetail> bagDetail;
    Handle<GridListViewBag> gridListViewBag;
    /// The equipment screen's unequipped-item list, refreshed after a sale.
    Handle<GridEquipItem> equipItems;

    /// Builds the screen, hidden, under `canvas`.
    static Bag* Create(Scene& scene, GameObject* canvas);

    void MoveBag(bool right);
    void OnClickBtn(int j);
    /// Selects tab `i` (shows the selected picture and its kind).
    void InitTab(int i, bool isSelected);

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDestroyed() override;
};

}  // namespace gb
