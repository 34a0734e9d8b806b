/*
 * Takes one shop row from its labels to the player's balance. The row finds its pack by kind and
 * index, shows the amount and price, and on a tap sends the pack's key to the store. The store
 * answers through one of two callbacks: success adds the pack's value to the saved gems or coins,
 * failure only leads to a notice.
 */
#include "screens/ShopCoinItem.h"

#include <string>

#include "data/DataControl.h"
#include "platform/system/Log.h"
#include "platform/system/StoreService.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "screens/MenuNotice.h"
#include "screens/PopupWidgets.h"

namespace gb {

void ShopCoinItem::OnStart() {
    if (UiButton* buy = btnBuy.Get()) buy->AddListener([this] { Purchase(); });
    UpdateUI();
}

void ShopCoinItem::UpdateUI() {
    const IapInfor* e = Entry();
    if (!e) return;
    if (UiText* t = txtValue.Get()) t->SetText(std::to_string(e->Value));
    if (UiText* t = txtMoney.Get()) t->SetText(e->Price + " USD");
}

void ShopCoinItem::Purchase() {
    const IapInfor* e = Entry();
    // An id outside the pack list stops here, before any sound or store call, since there is no
    // key to send.
    if (!e) {
        Log::Warning("Shop: row ", id, " names no pack; nothing to buy");
        return;
    }
    PopupWidgets::Play(TypeClip::click);
    StoreService* store = StoreService::Current();
    if (!store) {
        Log::Warning("Shop: no store service; ", e->Key, " cannot be bought");
        // Without a store the default reason, `error`, applies, so the player sees the same notice
        // as for a failed purchase.
        BuyFailed();
        return;
    }
    // The callbacks hold a handle and not `this`, because the answer can come after the row is
    // destroyed and a raw pointer would then dangle.
    Handle<ShopCoinItem> self(this);
    store->BuyConsumable(
        e->Key,
        [self] {
            if (ShopCoinItem* row = self.Get()) row->BuyComplete();
        },
        [self](StoreFailure failure) {
            if (ShopCoinItem* row = self.Get()) row->BuyFailed(failure);
        });
}

void ShopCoinItem::BuyComplete() {
    // The pack is looked up afresh, so `ItemType` and `id` must not change between the request and
    // the answer, or another pack's amount would be credited.
    const IapInfor* e = Entry();
    if (!e) return;
    if (ItemType == ShopItemType::Gem) DataControl::SaveDataGem(e->Value, true);
    else DataControl::SaveDataCoin(e->Value, true);
}

void ShopCoinItem::BuyFailed(StoreFailure failure) {
    Log::Info("Shop: purchase of row ", id, " failed: ", StoreService::Describe(failure));
    switch (failure) {
        case StoreFailure::cancelled:
            MenuNotice::Tell("notice.storeCancelled", "Purchase cancelled: nothing was charged.");
            break;
        case StoreFailure::busy: MenuNotice::Tell("notice.storeBusy", "Another purchase is still open."); break;
        // Both reasons share one notice; the log line above still tells them apart.
        case StoreFailure::error:
        case StoreFailure::unknownProduct:
            MenuNotice::Tell("notice.storeError", "The store could not complete the purchase. Nothing was charged.");
            break;
    }
}

void ShopCoinItem::Click() {}

}  // namespace gb
