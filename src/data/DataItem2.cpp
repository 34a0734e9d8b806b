/*
 * Keeps the list of owned items: appends with a fresh id, finds by id and removes sold copies. New
 * ids come from the last record, so removal preserves the order of the rest.
 */
#include "data/DataItem2.h"

#include <algorithm>

namespace gb {

void DataItem2::Add(TypeItem typeItem, TypeItemDetail typeItemDetail) {
    const int id = listItem.empty() ? 1 : listItem.back().id + 1;
    listItem.emplace_back(typeItem, typeItemDetail, id);
}

int DataItem2::GetIdLast() const { return listItem.empty() ? 1 : listItem.back().id; }

ItemInfo* DataItem2::FindItemById(int id) {
    for (ItemInfo& item : listItem)
        if (item.id == id) return &item;
    return nullptr;
}

const ItemInfo* DataItem2::FindItemById(int id) const { return const_cast<DataItem2*>(this)->FindItemById(id); }

int DataItem2::RemoveUnequipped(TypeItem typeItem, TypeItemDetail typeItemDetail, int count) {
    // The copies sold go lowest level first, so a sale never throws away the
    // coins spent upgrading a copy while a plainer one is left.
    std::vector<size_t> spare;
    for (size_t i = 0; i < listItem.size(); ++i) {
        const ItemInfo& it = listItem[i];
        if (!it.isEquip && it.typeItem == typeItem && it.typeItemDetail == typeItemDetail) spare.push_back(i);
    }
    std::stable_sort(spare.begin(), spare.end(),
                     [this](size_t a, size_t b) { return listItem[a].level < listItem[b].level; });
    // A negative count removes none, and one above the matches removes them all. With matching
    // levels 5, 1, 1, 3 and a count of 2, both level-1 copies go.
    if (count < static_cast<int>(spare.size())) spare.resize(static_cast<size_t>(std::max(0, count)));
    // `spare` is in level order, so flags by list index let one pass close the gaps.
    std::vector<bool> sold(listItem.size(), false);
    for (size_t i : spare) sold[i] = true;
    size_t kept = 0;
    for (size_t i = 0; i < listItem.size(); ++i)
        if (!sold[i]) listItem[kept++] = listItem[i];
    listItem.resize(kept);
    return static_cast<int>(spare.size());
}

}  // namespace gb
