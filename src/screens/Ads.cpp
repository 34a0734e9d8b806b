/*
 * Initializes the current ads service on creation, or logs that there is none.
 */
#include "screens/Ads.h"

#include "platform/system/AdsService.h"
#include "platform/system/Log.h"

namespace gb {

void Ads::OnCreated() {
    if (AdsService* ads = AdsService::Current()) ads->Initialize();
    else Log::Info("Ads: no ads service; no adverts this run");
}

}  // namespace gb
