// One pack row of the shop: the amount and price of a coin or gem pack, and
// a Buy button that asks the store for it. The store's answer comes back as
// BuyComplete (credit the pack) or BuyFailed (nothing changes; the player is
// told why).
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/system/StoreService.h"
#include "screens/IapKey.h"

namespace gb {

class UiButton;
class UiText;

class ShopCoinItem : public Behaviour {
public:
    ShopItemType ItemType = ShopItemType::Coin;
    Handle<UiButton> btnBuy;
    Handle<UiText> txtValue, txtMoney;
    /// Index of the pack in IapKey::Coins() or IapKey::Gems().
    int id = 0;

    /// The pack this row sells, or null for an id outside its list.
    const IapInfor* Entry() const { return IapKey::Find(ItemType, id); }
    /// Shows the pack's amount and its price with " USD".
    void UpdateUI();
    /// The store's success: credits the pack, with the purchase sound.
    void BuyComplete();
    /// The store's failure: nothing changes.
    /// Credits nothing and tells the player why in a short notice.
    void BuyFailed(StoreFailure failure = StoreFailure::error);
    /// Kept for the scene's bindings; does nothing.
    void Click();
    /// The purchase control: asks the store to buy this row's product.
    void Purchase();

protected:
    void OnStart() override;
};

}  // namespace gb
