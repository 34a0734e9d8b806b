/*
 * Answers purchase requests locally: a request is checked, kept as the one pending purchase, and
 * settled either at once or by the dialog's two buttons. Both routes meet in Finish, which hides
 * the dialog, clears the pending purchase and then runs one of its callbacks. The pending purchase
 * doubles as the busy flag, so a second request is refused while one is open. Create has to come
 * first, because it builds the dialog that the other methods reach through handles, and a product
 * must be registered before it can be bought.
 */
#include "platform/ui/LocalStoreService.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/ui/ServiceCard.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiName.h"
#include "platform/ui/UiText.h"

namespace gb {

namespace {
// The content is placed from the card's centre, so it has to stay within 500 pixels sideways and
// 300 up or down. The buttons, centred at y 200 and 120 high, end at 260.
constexpr glm::vec2 kCardSize{1000.0f, 600.0f};
constexpr glm::vec2 kButtonSize{320.0f, 120.0f};
}  // namespace

// Writes to `out` only for a known name, so the caller's value survives a false return.
bool LocalStoreService::ParseAnswer(const std::string& name, Answer* out) {
    if (name == "dialog") *out = Answer::dialog;
    else if (name == "approve") *out = Answer::approve;
    else if (name == "decline") *out = Answer::decline;
    else if (name == "error") *out = Answer::error;
    else return false;
    return true;
}

LocalStoreService* LocalStoreService::Create(Scene& scene, bool makeCurrent) {
    GameObject* root = scene.CreateObject("LocalStore");
    auto* canvas = root->AddComponent<UiCanvas>();
    canvas->SetLayer(RenderLayer::Overlay);
    canvas->SetOrder(kCanvasOrder);
    auto* store = root->AddComponent<LocalStoreService>();

    const Labels labels;
    UiText* title = nullptr;
    GameObject* card = ServiceCard::Create(scene, "PurchaseDialog", root, labels.title, kCardSize, &title);
    store->title_ = title;
    UiName::Set(*ServiceCard::ShadeOf(card), "store.dialog");
    // Product and price start empty; BuyConsumable fills them in before it opens the dialog.
    store->product_ = ServiceCard::Words(scene, card, "", 64.0f, {0, -120}, {900, 100}, ServiceCard::kAccent);
    store->price_ = ServiceCard::Words(scene, card, "", 56.0f, {0, -20}, {900, 90});
    store->note_ = ServiceCard::Words(scene, card, labels.note, 32.0f, {0, 70}, {900, 60},
                                      Color(0.8f, 0.85f, 0.95f, 1.0f));
    UiButton* buy = ServiceCard::PushButton(scene, card, labels.buy, {-190, 200}, kButtonSize);
    buy->gameObject().name = "btnBuy";
    UiName::Set(buy->gameObject(), "store.btnBuy");
    buy->AddListener([store] { store->ConfirmPurchase(); });
    UiButton* cancel = ServiceCard::PushButton(scene, card, labels.cancel, {190, 200}, kButtonSize, "btn_red", "btn_red_pressed");
    cancel->gameObject().name = "btnCancel";
    UiName::Set(cancel->gameObject(), "store.btnCancel");
    cancel->AddListener([store] { store->CancelPurchase(); });
    // PushButton hands back only the button, so its caption is looked up among the children for
    // SetLabels to rewrite later.
    store->buy_ = buy->gameObject().GetComponentInChildren<UiText>(true);
    store->cancel_ = cancel->gameObject().GetComponentInChildren<UiText>(true);
    // The shade is what gets switched on and off; activating the card alone would show nothing
    // under a hidden shade.
    store->dialog_ = ServiceCard::ShadeOf(card);

    if (makeCurrent) StoreService::SetCurrent(store);
    return store;
}

void LocalStoreService::SetLabels(const Labels& labels) {
    if (UiText* t = title_.Get()) t->SetText(labels.title);
    if (UiText* t = note_.Get()) t->SetText(labels.note);
    if (UiText* t = buy_.Get()) t->SetText(labels.buy);
    if (UiText* t = cancel_.Get()) t->SetText(labels.cancel);
}

void LocalStoreService::RegisterProduct(const StoreProduct& product) {
    // A known id is overwritten in place, which keeps ids unique and FindProduct's first match the
    // only one.
    for (StoreProduct& known : products_) {
        if (known.id == product.id) {
            known = product;
            return;
        }
    }
    products_.push_back(product);
}

// The pointer leads into `products_`, so don't keep it across RegisterProduct, which may move the
// elements.
const StoreProduct* LocalStoreService::FindProduct(const std::string& id) const {
    for (const StoreProduct& known : products_)
        if (known.id == id) return &known;
    return nullptr;
}

void LocalStoreService::BuyConsumable(const std::string& productId, std::function<void()> onSuccess,
                                      std::function<void(StoreFailure)> onFailure) {
    // Refusals bypass Finish, which would settle the purchase already open instead of this one.
    // Use this only before `onFailure` is moved into `pending_`.
    auto fail = [&](StoreFailure why) {
        Log::Info("Store: purchase of ", productId, " failed: ", Describe(why));
        if (onFailure) onFailure(why);
    };
    if (IsBusy()) return fail(StoreFailure::busy);
    const StoreProduct* product = FindProduct(productId);
    if (!product) return fail(StoreFailure::unknownProduct);
    // Has to be stored before the switch, since Finish reads it even when the answer is immediate.
    pending_ = Purchase{productId, std::move(onSuccess), std::move(onFailure)};
    switch (answer) {
        // The failure reason is ignored on success.
        case Answer::approve: return Finish(true, StoreFailure::error);
        case Answer::decline: return Finish(false, StoreFailure::cancelled);
        case Answer::error: return Finish(false, StoreFailure::error);
        case Answer::dialog: break;
    }
    if (UiText* t = product_.Get()) t->SetText(product->title);
    if (UiText* t = price_.Get()) t->SetText(product->price);
    // Without a dialog no button could answer, so the purchase fails here instead of leaving the
    // store busy.
    if (GameObject* d = dialog_.Get()) d->SetActive(true);
    else Finish(false, StoreFailure::error);
}

void LocalStoreService::ConfirmPurchase() {
    // A press or bot call with nothing pending is ignored, as Finish needs a pending purchase.
    if (IsBusy()) Finish(true, StoreFailure::error);
}

void LocalStoreService::CancelPurchase() {
    if (IsBusy()) Finish(false, StoreFailure::cancelled);
}

void LocalStoreService::Finish(bool success, StoreFailure failure) {
    // Hidden before the callback runs; hiding it afterwards would close the dialog of a purchase
    // started by that callback.
    if (GameObject* d = dialog_.Get()) d->SetActive(false);
    // The callback may start the next purchase, so the open one is taken out first.
    Purchase done = std::move(*pending_);
    // Moving the value out leaves the optional engaged; it is the reset that makes IsBusy false.
    pending_.reset();
    if (success) {
        ++purchasesApproved;
        Log::Info("Store: bought ", done.productId, " (nothing charged)");
        if (done.onSuccess) done.onSuccess();
    } else {
        Log::Info("Store: purchase of ", done.productId, " failed: ", Describe(failure));
        if (done.onFailure) done.onFailure(failure);
    }
}

void LocalStoreService::OnDestroyed() {
    // Another store may be current by now, or this one never was, so only its own registration is
    // cleared.
    if (StoreService::Current() == this) StoreService::SetCurrent(nullptr);
}

}  // namespace gb
