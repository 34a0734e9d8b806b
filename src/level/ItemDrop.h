// One candidate item drop of an enemy type.
#pragma once

#include "core/EnumControl.h"
#include "platform/system/Json.h"

namespace gb {

struct ItemDrop {
    TypeItem typeItem = TypeItem::weapon;
    /// Percent: the drop happens when a roll from 0 to 100 inclusive is at most this.
    int ratioDrop = 0;
    TypeItemDetail itemDetail = TypeItemDetail::None;

    GB_JSON_RECORD(ItemDrop, typeItem, ratioDrop, itemDetail)
};

}  // namespace gb
