// The advert questions the game's rules ask, in one place for the level
// runner, the hero and the pause: whether the game runs on Android (the only
// platform whose rules show interstitials), whether one is ready now, and
// showing one. Unset hooks answer from the device's platform (`--platform`)
// and the live ads service, which is what the game runs with; tests point
// the hooks elsewhere to play the rules without a service.
#pragma once

#include <functional>

namespace gb {

struct AdsHooks {
    /// Whether the game runs on Android.
    static inline std::function<bool()> isAndroid;
    /// Whether an interstitial can be shown right now.
    static inline std::function<bool()> isInterstitialReady;
    /// Shows an interstitial and calls `onClosed` once when it has closed.
    static inline std::function<void(std::function<void()> onClosed)> showInterstitial;

    static bool IsAndroid();
    static bool IsInterstitialReady();
    /// On Android with an interstitial ready: the moment the rules may show one.
    static bool InterstitialAllowed() { return IsAndroid() && IsInterstitialReady(); }
    /// Shows an interstitial; without a service `onClosed` runs at once, so
    /// the game flows on as if the advert had been closed.
    static void ShowInterstitial(std::function<void()> onClosed);

    /// Unsets every hook (tests).
    static void Reset();
};

}  // namespace gb
