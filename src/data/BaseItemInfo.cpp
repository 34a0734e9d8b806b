/*
 * Prices an item upgrade by scanning the level bands in order; with the default bands, level 1
 * costs coinStart alone and level 10 coinStart + 200.
 */
#include "data/BaseItemInfo.h"

namespace gb {

std::vector<CoinUpdateItem> BaseItemInfo::DefaultCoinUpdate() {
    return {CoinUpdateItem(2, 10, 200), CoinUpdateItem(11, 20, 300), CoinUpdateItem(21, 30, 400),
            CoinUpdateItem(31, 40, 500), CoinUpdateItem(41, 50, 600)};
}

int BaseItemInfo::GetCost(int level) const {
    for (const CoinUpdateItem& band : coinUpdate)
        if (band.levelMin <= level && level <= band.levelMax) return coinStart + band.coinUpdate;
    return coinStart;
}

}  // namespace gb
