#include "data/DataItem2.h"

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

}  // namespace gb
