// The local stand-ins of the platform's ads and store services for one run:
// built into the scene, made the live services, answering as asked
// ("cards" or watch|skip|none for the ads, "dialog" or approve|decline|error
// for the store, as --ads and --store give them), with the shop's sixteen products registered
// and the Ads component that starts the ads service.
#pragma once

#include <string>

namespace gb {

class LocalAdsService;
class LocalStoreService;
class Scene;

struct LocalServices {
    LocalAdsService* ads = nullptr;
    LocalStoreService* store = nullptr;

    static LocalServices Install(Scene& scene, const std::string& ads, const std::string& store);
};

}  // namespace gb
