// The inventory as the bag screen sees it: a loaded copy of "DataItem.json",
// the unequipped items counted per kind and grade, the rows of the kind on
// show, and selling.
#pragma once

#include <functional>
#include <vector>

#include "core/EnumControl.h"
#include "data/DataItem2.h"
#include "data/GradeCountMap.h"
#include "data/ItemData.h"
#include "platform/scene/Component.h"

namespace gb {

struct DataItem;

class DataItemBag : public Behaviour {
public:
    DataItem2 dataItemUpdate;
    GradeCountMap listTypeWeapon;
    GradeCountMap listTypeRing;
    GradeCountMap listTypeArmor;
    GradeCountMap listTypeShield;
    GradeCountMap listTypeCrytal;
    /// The kind the bag screen shows.
    TypeItem typeItemCurrent = TypeItem::weapon;

    /// The item catalog the rows are filled from; when null, the one of
    /// GameManager::Ins->dataControl.
    const DataItem* dataItem = nullptr;
    /// Asks the bag's list view to redraw; the bag screen sets it.
    std::function<void()> refreshList;

    /// Reloads "DataItem.json" and recounts the unequipped items.
    void LoadData();
    /// Rebuilds the rows of `typeItemCurrent` from its counts.
    void DoRefreshDataSource();
    /// The row at `index`, or null outside the rows.
    const ItemData* GetItemDataByIndex(int index) const;
    /// Sells: removes the first `count` unequipped items of that kind and
    /// grade, saves, reloads and asks the list to refresh. The caller pays.
    void RemoveItem(TypeItem typeItem, TypeItemDetail typeItemDetail, int count);

    /// The count map of `typeItem`; null for a kind outside 0–4.
    GradeCountMap* CountsOf(TypeItem typeItem);
    int totalDataCount() const { return mTotalDataCount; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ClearCounts();
    const DataItem* Catalog() const;

    std::vector<ItemData> mItemDataList;
    int mTotalDataCount = 0;
};

}  // namespace gb
