// One owned equipment item, a record of "DataItem.json".
#pragma once

#include "core/EnumControl.h"
#include "platform/system/Json.h"

namespace gb {

struct ItemInfo {
    TypeItem typeItem = TypeItem::weapon;
    TypeItemDetail typeItemDetail = TypeItemDetail::None;
    /// Unique, from 1, increasing in list order; the heroes' slots refer to it.
    int id = 0;
    /// Upgrade level, 1 for a new item.
    int level = 1;
    /// A hero wears the item.
    bool isEquip = false;

    ItemInfo() = default;
    ItemInfo(TypeItem typeItem, TypeItemDetail typeItemDetail, int id)
        : typeItem(typeItem), typeItemDetail(typeItemDetail), id(id) {}

    GB_JSON_RECORD(ItemInfo, typeItem, typeItemDetail, id, level, isEquip)
};

}  // namespace gb
