// The store of desktop and test builds: an honest stand-in that charges
// nothing. A purchase opens a dialog over everything else naming the product
// and its price, with Buy and Cancel; Buy answers success, Cancel failure,
// through the same callbacks a real store would. Scripts and tests can have
// it answer at once instead (--store approve|decline|error).
//
//     LocalStoreService* store = LocalStoreService::Create(scene);   // also the live service
//     store->RegisterProduct({"com.corvid.packgem1", "80 gems", "0.99 USD"});
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/system/StoreService.h"

namespace gb {

class GameObject;
class Scene;
class UiText;

class LocalStoreService : public Behaviour, public StoreService {
public:
    /// Sorting order of the dialog's canvas in the Overlay layer (above popups, with the adverts).
    static constexpr int kCanvasOrder = 310;

    /// How purchases are answered: by the dialog, or at once.
    enum class Answer { dialog, approve, decline, error };
    Answer answer = Answer::dialog;
    /// The answer named "dialog", "approve", "decline" or "error"; false for anything else.
    static bool ParseAnswer(const std::string& name, Answer* out);

    /// The dialog's words; the game may put them in the player's language.
    struct Labels {
        std::string title = "Confirm purchase";
        std::string note = "Test store: nothing is charged";
        std::string buy = "Buy";
        std::string cancel = "Cancel";
    };
    /// Rewrites the dialog's fixed words.
    void SetLabels(const Labels& labels);

    /// Builds the dialog, hidden. With `makeCurrent` it becomes
    /// StoreService::Current() until it is destroyed.
    static LocalStoreService* Create(Scene& scene, bool makeCurrent = true);

    void RegisterProduct(const StoreProduct& product) override;
    void BuyConsumable(const std::string& productId, std::function<void()> onSuccess,
                       std::function<void(StoreFailure)> onFailure) override;
    bool IsBusy() const override { return pending_.has_value(); }

    /// What the dialog's buttons do (also for bots and tests).
    void ConfirmPurchase();
    void CancelPurchase();

    /// The registered product of `id`, or null.
    const StoreProduct* FindProduct(const std::string& id) const;
    GameObject* dialog() const { return dialog_.Get(); }
    /// Purchases answered with success so far in this run.
    int purchasesApproved = 0;

protected:
    void OnDestroyed() override;

private:
    struct Purchase {
        std::string productId;
        std::function<void()> onSuccess;
        std::function<void(StoreFailure)> onFailure;
    };
    void Finish(bool success, StoreFailure failure);

    std::vector<StoreProduct> products_;
    std::optional<Purchase> pending_;
    Handle<GameObject> dialog_;
    Handle<UiText> title_, product_, price_, note_, buy_, cancel_;
};

}  // namespace gb
