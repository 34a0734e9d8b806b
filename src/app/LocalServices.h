// The local stand-ins of the platform's ads and store services for one run:
// built into the scene, made the live services, answering as the command
// line asks (--ads, --store), with the shop's sixteen products registered
// and the Ads component that starts the ads service.
#pragma once

namespace gb {

class LocalAdsService;
class LocalStoreService;
class Scene;
struct CommandLine;

struct LocalServices {
    LocalAdsService* ads = nullptr;
    LocalStoreService* store = nullptr;

    static LocalServices Install(Scene& scene, const CommandLine& cl);
};

}  // namespace gb
