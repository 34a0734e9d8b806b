/*
 * Keeps the owned items in a list whose order matters: new ids follow the last record, and removal
 * starts from the front.
 */
#include "data/DataItem2.h"

namespace gb {

void DataItem2::Add(TypeItem typeItem, TypeItemDetail typeItemDetail) {
    // After ids 1, 2 and 5 the next is 6; only the last record is consulted.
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
    int removed = 0;
    for (auto it = listItem.begin(); it != listItem.end() && removed < count;) {
        if (!it->isEquip && it->typeItem == typeItem && it->typeItemDetail == typeItemDetail) {
            // erase returns the element after the removed one, so only the other branch advances.
            it = listItem.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

}  // namespace gb
