// One band of an item's upgrade price table: upgrading from a level inside
// [levelMin, levelMax] costs `coinUpdate` coins on top of the base value.
#pragma once

#include "platform/system/Json.h"

namespace gb {

struct CoinUpdateItem {
    int coinUpdate = 0;
    int levelMin = 0;
    int levelMax = 0;

    CoinUpdateItem() = default;
    CoinUpdateItem(int lvMin, int lvMax, int coin) : coinUpdate(coin), levelMin(lvMin), levelMax(lvMax) {}

    GB_JSON_RECORD(CoinUpdateItem, coinUpdate, levelMin, levelMax)
};

}  // namespace gb
