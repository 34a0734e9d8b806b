/*
 * Builds two hidden advert cards under one overlay canvas and answers each request either at once
 * or by opening a card. An opened card leaves its callback stored in the service until a button,
 * or for the video the clock in OnUpdate, hides the card and hands over the answer. While either
 * card is up, a further request is answered at once and opens nothing. Whether one is up is read
 * from the cards' own active flags.
 */
#include "platform/ui/LocalAdsService.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/system/Log.h"
#include "platform/ui/ServiceCard.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiName.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gb {

namespace {
constexpr glm::vec2 kCardSize{1100.0f, 640.0f};
}  // namespace

LocalAdsService* LocalAdsService::Create(Scene& scene, bool makeCurrent) {
    GameObject* root = scene.CreateObject("LocalAds");
    auto* canvas = root->AddComponent<UiCanvas>();
    canvas->SetLayer(RenderLayer::Overlay);
    canvas->SetOrder(kCanvasOrder);
    auto* ads = root->AddComponent<LocalAdsService>();

    GameObject* inter = ServiceCard::Create(scene, "Interstitial", root, "Advertisement", kCardSize);
    ServiceCard::Words(scene, inter, "Gatebreak Heroes Pack", 64.0f, {0, -90}, {1000, 90}, ServiceCard::kAccent);
    ServiceCard::Words(scene, inter, "Five heroes. Endless gates.\nTap close to return to the fight.", 40.0f, {0, 40},
          {1000, 160});
    UiButton* close = ServiceCard::PushButton(scene, inter, "Close", {0, 220}, {360, 120});
    close->AddListener([ads] { ads->CloseInterstitial(); });
    UiName::Set(close->gameObject(), "ads.btnClose");
    // Centres the cross 30 in from the card's top right corner: (1100 / 2 - 30, -640 / 2 + 30) =
    // (520, -290). Being 110 wide, it reaches x = 575, 25 past the card's edge at 550.
    GameObject* cross = ServiceCard::Box(scene, "CloseCorner", inter, {kCardSize.x / 2 - 30, -kCardSize.y / 2 + 30}, {110, 110});
    cross->AddComponent<UiImage>()->SetSprite("icon_close");
    cross->AddComponent<UiButton>()->AddListener([ads] { ads->CloseInterstitial(); });
    UiName::Set(*cross, "ads.btnCloseCorner");
    // The handle keeps the shade, not the card, since the shade is what ServiceCard::Create
    // switched off and what showing must switch on.
    ads->interstitial_ = ServiceCard::ShadeOf(inter);

    GameObject* video = ServiceCard::Create(scene, "RewardedVideo", root, "Rewarded video", kCardSize);
    ServiceCard::Words(scene, video, "Watch to the end for your reward", 44.0f, {0, -80}, {1000, 80});
    GameObject* frame = ServiceCard::Box(scene, "BarFrame", video, {0, 40}, {860, 64});
    frame->AddComponent<UiImage>()->SetSprite("bar_frame");
    GameObject* fill = UiCanvas::CreateElement(scene, "BarFill", frame);
    fill->GetComponent<UiRect>()->SetStretch();
    auto* bar = fill->AddComponent<UiImage>();
    bar->SetSprite("bar_fill_exp");
    bar->fillMethod = UiFillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    ads->videoBar_ = bar;
    UiButton* skip = ServiceCard::PushButton(scene, video, "Skip", {0, 210}, {320, 110});
    skip->AddListener([ads] { ads->SkipVideo(); });
    UiName::Set(skip->gameObject(), "ads.btnSkip");
    ads->video_ = ServiceCard::ShadeOf(video);

    if (makeCurrent) AdsService::SetCurrent(ads);
    return ads;
}

bool LocalAdsService::IsShowing() const {
    const GameObject* inter = interstitial_.Get();
    const GameObject* video = video_.Get();
    return (inter && inter->activeSelf()) || (video && video->activeSelf());
}

// An unknown name leaves `out` untouched, so a caller's preset value survives.
bool LocalAdsService::ParseAnswer(const std::string& name, Answer* out) {
    if (name == "cards") *out = Answer::cards;
    else if (name == "watch") *out = Answer::watch;
    else if (name == "skip") *out = Answer::skip;
    else if (name == "none") *out = Answer::none;
    else return false;
    return true;
}

void LocalAdsService::ShowInterstitial(std::function<void()> onClosed) {
    GameObject* card = interstitial_.Get();
    if (answer == Answer::watch || answer == Answer::skip) {
        // Shown and closed at once.
        ++interstitialsShown;
        Log::Info("Ads: interstitial ", interstitialsShown, " shown and closed");
        if (onClosed) onClosed();
        return;
    }
    // Returning before onClosed_ is assigned keeps the callback of an interstitial already on
    // screen.
    if (!card || IsShowing() || answer == Answer::none) {
        // Nothing can be shown over another advert: carry on as if it closed.
        if (onClosed) onClosed();
        return;
    }
    ++interstitialsShown;
    Log::Info("Ads: interstitial ", interstitialsShown, " shown");
    onClosed_ = std::move(onClosed);
    card->SetActive(true);
}

void LocalAdsService::CloseInterstitial() {
    GameObject* card = interstitial_.Get();
    if (!card || !card->activeSelf()) return;
    // Hidden before the callback runs; otherwise IsShowing would still be true and an advert
    // requested from the callback would not open.
    card->SetActive(false);
    // The callback may ask for the next advert, so it is taken out first.
    std::function<void()> done = std::move(onClosed_);
    // A moved-from std::function has no guaranteed content, so it is emptied here, before the
    // callback can store a new one.
    onClosed_ = nullptr;
    if (done) done();
}

void LocalAdsService::ShowRewardedVideo(std::function<void(bool watched)> onFinished) {
    GameObject* card = video_.Get();
    if (answer == Answer::watch || answer == Answer::skip) {
        ++videosShown;
        if (onFinished) onFinished(answer == Answer::watch);
        return;
    }
    if (!card || IsShowing() || answer == Answer::none) {
        if (onFinished) onFinished(false);
        return;
    }
    ++videosShown;
    onFinished_ = std::move(onFinished);
    // Time left over from an earlier video would shorten this one.
    elapsed_ = 0.0f;
    if (UiImage* bar = videoBar_.Get()) bar->fillAmount = 0.0f;
    card->SetActive(true);
}

void LocalAdsService::SkipVideo() { FinishVideo(false); }

void LocalAdsService::FinishVideo(bool watched) {
    GameObject* card = video_.Get();
    // Skip and the clock both end here; whichever comes first hides the card, and the other finds
    // nothing left to finish.
    if (!card || !card->activeSelf()) return;
    card->SetActive(false);
    std::function<void(bool)> done = std::move(onFinished_);
    onFinished_ = nullptr;
    if (done) done(watched);
}

void LocalAdsService::OnUpdate() {
    GameObject* card = video_.Get();
    if (!card || !card->activeSelf()) return;
    elapsed_ += Time::UnscaledDeltaTime();
    // The last step can overshoot: with 5 seconds to play, 4.99 plus a 0.05 frame gives 5.04, a
    // progress of 1.008, cut to a full bar.
    if (UiImage* bar = videoBar_.Get()) bar->fillAmount = std::min(1.0f, videoProgress());
    // Kept last, because the callback may open another video, which resets elapsed_.
    if (elapsed_ >= videoSeconds) FinishVideo(true);
}

void LocalAdsService::OnDestroyed() {
    // Clears the slot only while it still holds this service, so one installed later stays.
    if (AdsService::Current() == this) AdsService::SetCurrent(nullptr);
}

}  // namespace gb
