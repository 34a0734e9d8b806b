// The ads service of desktop and test builds: an honest stand-in that shows
// its adverts as cards over everything else and answers through the same
// callbacks a networked service would. An interstitial is a full-screen card
// with a close button; a rewarded video is a card whose progress bar fills
// in real time (adverts play while the game is frozen) with a Skip button.
//
// Scripts and tests can have it answer at once instead (--ads watch|skip|none).
//
//     LocalAdsService* ads = LocalAdsService::Create(scene);   // also the live service
//     ads->Initialize();
#pragma once

#include <functional>
#include <string>

#include "platform/system/AdsService.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class Scene;
class UiImage;

class LocalAdsService : public Behaviour, public AdsService {
public:
    /// Sorting order of the advert canvas in the Overlay layer (above popups and the loading cover).
    static constexpr int kCanvasOrder = 300;

    /// How requests are answered: through the cards, as a player would, or
    /// at once: every video watched to the end, every video skipped, or no
    /// advert available at all.
    enum class Answer { cards, watch, skip, none };
    Answer answer = Answer::cards;
    /// The answer named "cards", "watch", "skip" or "none"; false for anything else.
    static bool ParseAnswer(const std::string& name, Answer* out);

    /// Seconds a rewarded video plays before it counts as watched (real time).
    float videoSeconds = 5.0f;
    /// Adverts shown so far in this run (answered at once or not).
    int interstitialsShown = 0;
    int videosShown = 0;

    /// Builds the advert canvas with both cards hidden. With `makeCurrent`
    /// it becomes AdsService::Current() until it is destroyed.
    static LocalAdsService* Create(Scene& scene, bool makeCurrent = true);

    void Initialize() override { initialized_ = true; }
    bool IsInterstitialReady() const override { return initialized_ && answer != Answer::none && !IsShowing(); }
    void ShowInterstitial(std::function<void()> onClosed) override;
    bool IsRewardedVideoReady() const override { return initialized_ && answer != Answer::none && !IsShowing(); }
    void ShowRewardedVideo(std::function<void(bool watched)> onFinished) override;
    bool IsShowing() const override;

    /// What the cards' buttons do (also for bots and tests).
    void CloseInterstitial();
    void SkipVideo();

    /// 0 … 1 of the rewarded video played so far.
    float videoProgress() const { return videoSeconds > 0.0f ? elapsed_ / videoSeconds : 1.0f; }
    GameObject* interstitialCard() const { return interstitial_.Get(); }
    GameObject* videoCard() const { return video_.Get(); }

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void FinishVideo(bool watched);

    bool initialized_ = false;
    float elapsed_ = 0.0f;
    Handle<GameObject> interstitial_;
    Handle<GameObject> video_;
    Handle<UiImage> videoBar_;
    std::function<void()> onClosed_;
    std::function<void(bool)> onFinished_;
};

}  // namespace gb
