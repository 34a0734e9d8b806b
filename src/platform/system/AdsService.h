// The ads service the game talks to: interstitials shown at natural breaks
// (a pause, a win, a death) and rewarded videos the player chooses to watch.
// Game code asks the live service through AdsService::Current(); with none
// set, no advert is ever ready and every request is answered at once, so the
// game flows on exactly as it would without adverts.
//
//     if (AdsService* ads = AdsService::Current(); ads && ads->IsInterstitialReady())
//         ads->ShowInterstitial([this] { OpenPopup(); });
#pragma once

#include <functional>

namespace gb {

class AdsService {
public:
    virtual ~AdsService();

    /// Prepares the service (consent, first loads). Safe to call again.
    virtual void Initialize() = 0;

    /// True when an interstitial can be shown right now.
    virtual bool IsInterstitialReady() const = 0;
    /// Shows an interstitial; `onClosed` runs once, on the main thread, when
    /// the player has closed it (at once when none can be shown).
    virtual void ShowInterstitial(std::function<void()> onClosed) = 0;

    /// True when a rewarded video can be shown right now.
    virtual bool IsRewardedVideoReady() const = 0;
    /// Shows a rewarded video; `onFinished(watched)` runs once, on the main
    /// thread: true when the video played to the end, false when it was
    /// skipped or could not be shown.
    virtual void ShowRewardedVideo(std::function<void(bool watched)> onFinished) = 0;

    /// True while an advert covers the game.
    virtual bool IsShowing() const = 0;

    /// The live service, or null.
    static AdsService* Current() { return current_; }
    /// Makes `service` the live one (null: none). The caller keeps ownership
    /// and clears it before destroying the service.
    static void SetCurrent(AdsService* service) { current_ = service; }

private:
    static inline AdsService* current_ = nullptr;
};

}  // namespace gb
