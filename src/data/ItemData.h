// One row of the bag screen: a grade of the shown kind and how many
// unequipped items of it the player has.
#pragma once

#include <string>

#include "core/EnumControl.h"

namespace gb {

struct ItemData {
    /// Not filled by the bag.
    TypeItem typeItem = TypeItem::weapon;
    TypeItemDetail type = TypeItemDetail::None;
    std::string nameItem;
    int count = 0;
    /// Sprite name.
    std::string mIcon;
};

}  // namespace gb
