// One equipment slot of a hero: any item kind may sit in any slot.
#pragma once

#include "platform/system/Json.h"

namespace gb {

struct SlotItem {
    /// The slot holds an item.
    bool isSet = false;
    /// `id` of the item in "DataItem.json"; meaningless while `isSet` is false.
    int id = 0;

    GB_JSON_RECORD(SlotItem, isSet, id)
};

}  // namespace gb
