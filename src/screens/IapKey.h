// The store's products: eight coin packs and eight gem packs, each a
// consumable with a fixed identifier, amount and shown price. A shop row
// addresses its pack by index in the list of its kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gb {

struct IapInfor {
    /// The store's product identifier.
    std::string Key;
    /// The price shown, in USD.
    std::string Price;
    /// The amount credited.
    int Value = 0;
};

/// Which list a shop row buys from.
enum class ShopItemType : int32_t {
    Coin = 0,
    Gem = 1,
};

class IapKey {
public:
    static const std::vector<IapInfor>& Coins();
    static const std::vector<IapInfor>& Gems();
    /// The pack of `type` at `index`, or null outside the list.
    static const IapInfor* Find(ShopItemType type, int index);
};

}  // namespace gb
