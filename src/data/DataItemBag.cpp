/*
 * Builds the bag's view of the owned items: counts of unequipped items by kind and grade, then one
 * display row per grade of the current kind. LoadData reads the item file and rebuilds the counts;
 * DoRefreshDataSource joins the counts of typeItemCurrent with names and icons from the catalog.
 * The rows are a snapshot, so they need another refresh after the counts change.
 */
#include "data/DataItemBag.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/DataItem.h"
#include "data/Utils.h"
#include "platform/system/Log.h"

namespace gb {

void DataItemBag::OnEnabled() { LoadData(); }

void DataItemBag::OnDisabled() { ClearCounts(); }

void DataItemBag::ClearCounts() {
    listTypeWeapon.clear();
    listTypeRing.clear();
    listTypeArmor.clear();
    listTypeShield.clear();
    listTypeCrytal.clear();
}

GradeCountMap* DataItemBag::CountsOf(TypeItem typeItem) {
    switch (typeItem) {
        case TypeItem::weapon: return &listTypeWeapon;
        case TypeItem::ring: return &listTypeRing;
        case TypeItem::armor: return &listTypeArmor;
        case TypeItem::shield: return &listTypeShield;
        case TypeItem::crytal: return &listTypeCrytal;
    }
    return nullptr;
}

// A catalog set on the bag itself wins over the one GameManager reaches; with neither, rows carry
// only grade and count.
const DataItem* DataItemBag::Catalog() const {
    if (dataItem) return dataItem;
    if (GameManager::Ins && GameManager::Ins->dataControl) return &GameManager::Ins->dataControl->dataItem;
    return nullptr;
}

void DataItemBag::LoadData() {
    ClearCounts();
    try {
        Utils::LoadGameData(Config::DATA_ITEM, dataItemUpdate);
    } catch (const DataLoadError&) {
        // Logged by the loader; an empty bag is the safe view of nothing.
        dataItemUpdate = DataItem2();
    }
    for (const ItemInfo& item : dataItemUpdate.listItem) {
        // Equipped items are left out of the counts but stay in dataItemUpdate, which RemoveItem
        // saves back whole.
        if (item.isEquip) continue;
        if (GradeCountMap* counts = CountsOf(item.typeItem)) {
            counts->Add(item.typeItemDetail);
        } else {
            Log::Warning("Item ", item.id, " has unknown kind ", static_cast<int>(item.typeItem), "; not counted");
        }
    }
}

void DataItemBag::DoRefreshDataSource() {
    mItemDataList.clear();
    mTotalDataCount = 0;
    GradeCountMap* counts = CountsOf(typeItemCurrent);
    if (!counts) return;
    mTotalDataCount = counts->size();
    const DataItem* catalog = Catalog();
    for (const auto& [grade, count] : *counts) {
        ItemData row;
        row.type = grade;
        row.count = count;
        // A grade without a catalog entry still gets its row, with no name or icon filled in, so
        // the list keeps one row per counted grade.
        if (const BaseItemInfo* info = catalog ? catalog->FindItem(typeItemCurrent, grade) : nullptr) {
            row.nameItem = info->nameItem;
            row.mIcon = info->icon;
        } else {
            Log::Warning("No catalog entry for item kind ", static_cast<int>(typeItemCurrent), " grade ",
                         static_cast<int>(grade));
        }
        mItemDataList.push_back(std::move(row));
    }
}

const ItemData* DataItemBag::GetItemDataByIndex(int index) const {
    // The pointer is valid until the next DoRefreshDataSource, which clears the list.
    if (index < 0 || index >= static_cast<int>(mItemDataList.size())) return nullptr;
    return &mItemDataList[static_cast<size_t>(index)];
}

void DataItemBag::RemoveItem(TypeItem typeItem, TypeItemDetail typeItemDetail, int count) {
    dataItemUpdate.RemoveUnequipped(typeItem, typeItemDetail, count);
    Utils::SaveData(Config::DATA_ITEM, dataItemUpdate);
    // Counts are rebuilt from the file just saved, and refreshList comes last so that it sees the
    // new ones.
    LoadData();
    if (refreshList) refreshList();
}

}  // namespace gb
