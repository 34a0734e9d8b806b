/*
 * Keeps the coin and gem packs in two constant tables, built on first use and handed out by
 * reference, and finds a pack by its kind and position.
 */
#include "screens/IapKey.h"

namespace gb {

const std::vector<IapInfor>& IapKey::Coins() {
    static const std::vector<IapInfor> kCoins = {
        {"com.corvid.packcoin2", "0.99", 7500},    {"com.corvid.packcoin3", "1.99", 10000},
        {"com.corvid.packcoin4", "4.99", 30000},   {"com.corvid.packcoin5", "9.99", 65000},
        {"com.corvid.packcoin6", "11.99", 95000},  {"com.corvid.packcoin7", "19.99", 140000},
        {"com.corvid.packcoin8", "39.99", 300000}, {"com.corvid.packcoin9", "49.99", 550000},
    };
    return kCoins;
}

const std::vector<IapInfor>& IapKey::Gems() {
    static const std::vector<IapInfor> kGems = {
        {"com.corvid.packgem1", "0.99", 80},    {"com.corvid.packgem2", "2.99", 500},
        {"com.corvid.packgem3", "4.99", 1200},  {"com.corvid.packgem4", "9.99", 2500},
        {"com.corvid.packgem5", "11.99", 4000}, {"com.corvid.packgem6", "19.99", 6500},
        {"com.corvid.packgem7", "49.99", 14000}, {"com.corvid.packgem8", "99.99", 35500},
    };
    return kGems;
}

const IapInfor* IapKey::Find(ShopItemType type, int index) {
    const std::vector<IapInfor>& list = type == ShopItemType::Gem ? Gems() : Coins();
    // The sign test runs first, so the cast to size_t never sees a negative index. With eight
    // packs, 7 gives the last one, while 8 and -1 give null. The pointer stays valid because the
    // tables are static.
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace gb
