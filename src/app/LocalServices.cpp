#include "app/LocalServices.h"

#include <string>

#include "app/CommandLine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/LocalAdsService.h"
#include "platform/ui/LocalStoreService.h"
#include "screens/Ads.h"
#include "screens/IapKey.h"

namespace gb {

namespace {
void RegisterPacks(LocalStoreService& store, const std::vector<IapInfor>& packs, const char* unit) {
    for (const IapInfor& pack : packs)
        store.RegisterProduct({pack.Key, std::to_string(pack.Value) + " " + unit, pack.Price + " USD"});
}
}  // namespace

LocalServices LocalServices::Install(Scene& scene, const CommandLine& cl) {
    LocalServices s;
    s.ads = LocalAdsService::Create(scene);
    LocalAdsService::ParseAnswer(cl.ads, &s.ads->answer);
    s.store = LocalStoreService::Create(scene);
    LocalStoreService::ParseAnswer(cl.store, &s.store->answer);
    RegisterPacks(*s.store, IapKey::Coins(), "coins");
    RegisterPacks(*s.store, IapKey::Gems(), "gems");
    scene.CreateObject("Ads")->AddComponent<Ads>();
    return s;
}

}  // namespace gb
