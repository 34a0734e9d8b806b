/*
 * Calls go to a static hook when one is set and otherwise to the device or current ads service,
 * decided per hook, so replacing one leaves the others live.
 */
#include "core/AdsHooks.h"

#include <utility>

#include "platform/system/AdsService.h"
#include "platform/system/Device.h"

namespace gb {

bool AdsHooks::IsAndroid() { return isAndroid ? isAndroid() : Device::IsAndroid(); }

bool AdsHooks::IsInterstitialReady() {
    if (isInterstitialReady) return isInterstitialReady();
    const AdsService* ads = AdsService::Current();
    // No current service counts as not ready.
    return ads && ads->IsInterstitialReady();
}

void AdsHooks::ShowInterstitial(std::function<void()> onClosed) {
    if (showInterstitial) {
        showInterstitial(std::move(onClosed));
    } else if (AdsService* ads = AdsService::Current()) {
        ads->ShowInterstitial(std::move(onClosed));
    } else if (onClosed) {
        // Calling an empty std::function would throw, hence the check above.
        onClosed();
    }
}

void AdsHooks::Reset() {
    isAndroid = nullptr;
    isInterstitialReady = nullptr;
    showInterstitial = nullptr;
}

}  // namespace gb
