#include "app/LocalServices.h"

#include <string>

#include "app/CommandLine.h"
#include "data/Localize.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/LocalAdsService.h"
#include "platform/ui/LocalStoreService.h"
#include "screens/Ads.h"
#include "screens/IapKey.h"

namespace gb {

namespace {

void RegisterPacks(LocalStoreService& store, const std::vector<IapInfor>& packs, const char* key, const char* english) {
    for (const IapInfor& pack : packs)
        store.RegisterProduct(
            {pack.Key, Localize::Format(key, english, {std::to_string(pack.Value)}), pack.Price + " USD"});
}

/// Keeps the purchase dialog's words and the products' names in the player's language.
class StoreTexts : public Behaviour {
public:
    Handle<LocalStoreService> store;

    void Apply() {
        LocalStoreService* s = store.Get();
        if (!s) return;
        LocalStoreService::Labels labels;
        labels.title = Localize::Format("store.title", labels.title);
        labels.note = Localize::Format("store.note", labels.note);
        labels.buy = Localize::Format("store.buy", labels.buy);
        labels.cancel = Localize::Format("store.cancel", labels.cancel);
        s->SetLabels(labels);
        RegisterPacks(*s, IapKey::Coins(), "store.coins", "{0} coins");
        RegisterPacks(*s, IapKey::Gems(), "store.gems", "{0} gems");
    }
    // The listener holds a bare pointer to this component, so it must be removed before the
    // component goes, or a later language change would call into a destroyed object.
    ~StoreTexts() override { Localize::RemoveLanguageListener(listener_); }

protected:
    void OnCreated() override {
        listener_ = Localize::AddLanguageListener([this] { Apply(); });
    }

private:
    int listener_ = 0;
};

}  // namespace

LocalServices LocalServices::Install(Scene& scene, const CommandLine& cl) {
    LocalServices s;
    s.ads = LocalAdsService::Create(scene);
    LocalAdsService::ParseAnswer(cl.ads, &s.ads->answer);
    s.store = LocalStoreService::Create(scene);
    LocalStoreService::ParseAnswer(cl.store, &s.store->answer);
    auto* texts = s.store->gameObject().AddComponent<StoreTexts>();
    texts->store = s.store;
    // The listener reports later changes only, and the store handle is set after AddComponent, so
    // the first texts need this direct call.
    texts->Apply();
    scene.CreateObject("Ads")->AddComponent<Ads>();
    return s;
}

}  // namespace gb
