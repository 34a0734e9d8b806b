// The store the game buys its coin and gem packs from. Every product is a
// consumable bought by its store identifier; the store answers once, on the
// main thread, with success or failure. Nothing else passes between them: no
// receipt, no price read back. The products are registered once at start-up
// (the catalog a store keeps on its side), so the store can show them.
//
//     if (StoreService* store = StoreService::Current())
//         store->BuyConsumable("com.corvid.packgem1", [] { Credit(); }, [](StoreFailure) {});
#pragma once

#include <functional>
#include <string>

namespace gb {

/// Why a purchase did not go through.
enum class StoreFailure {
    cancelled,       ///< the player declined
    error,           ///< the store could not complete it
    unknownProduct,  ///< no product of that identifier is registered
    busy,            ///< another purchase is still open
};

/// One product as the store shows it.
struct StoreProduct {
    std::string id;
    std::string title;  ///< what the player is buying, e.g. "500 gems"
    std::string price;  ///< the price as shown, e.g. "2.99 USD"
};

class StoreService {
public:
    virtual ~StoreService();

    /// Adds `product` to the catalog, replacing one with the same id.
    virtual void RegisterProduct(const StoreProduct& product) = 0;
    /// Buys one unit of the consumable `productId`. Exactly one of the two
    /// callbacks runs, once, on the main thread (possibly before this returns).
    virtual void BuyConsumable(const std::string& productId, std::function<void()> onSuccess,
                               std::function<void(StoreFailure)> onFailure) = 0;
    /// True while a purchase is waiting for its answer.
    virtual bool IsBusy() const = 0;

    /// The live service, or null (then nothing can be bought).
    static StoreService* Current() { return current_; }
    /// Makes `service` the live one (null: none). The caller keeps ownership.
    static void SetCurrent(StoreService* service) { current_ = service; }

    /// A short English name of `failure` for log lines.
    static const char* Describe(StoreFailure failure);

private:
    static inline StoreService* current_ = nullptr;
};

}  // namespace gb
