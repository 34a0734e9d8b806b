#include "platform/ui/LocalAdsService.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gb {

namespace {

constexpr glm::vec2 kCardSize{1100.0f, 640.0f};
constexpr Color kShade(0.0f, 0.0f, 0.0f, 0.88f);
constexpr Color kAccent(1.0f, 0.8f, 0.25f, 1.0f);

GameObject* Box(Scene& scene, const char* name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
    GameObject* e = UiCanvas::CreateElement(scene, name, parent);
    UiRect* r = e->GetComponent<UiRect>();
    r->SetSize(size);
    r->SetAnchoredPosition(center);
    return e;
}

UiText* Words(Scene& scene, GameObject* parent, const char* text, float size, glm::vec2 center, glm::vec2 box,
              Color color = Color::White()) {
    auto* t = Box(scene, "Text", parent, center, box)->AddComponent<UiText>();
    t->style.size = size;
    t->style.bold = true;
    t->style.alignH = TextAlignH::Center;
    t->style.alignV = TextAlignV::Middle;
    t->style.color = color;
    t->style.effect = TextEffect::Outline;
    t->style.effectSize = 3.0f;
    t->SetText(text);
    return t;
}

UiButton* PushButton(Scene& scene, GameObject* parent, const char* label, glm::vec2 center, glm::vec2 size) {
    GameObject* g = Box(scene, "Button", parent, center, size);
    g->AddComponent<UiImage>();
    auto* button = g->AddComponent<UiButton>();
    button->SetPictures("btn_normal", "btn_pressed");
    Words(scene, g, label, 44.0f, {0, -4}, size);
    return button;
}

// A full-screen shade that swallows every touch, with a card in the middle;
// returns the card (the shade is its parent, the object that is shown).
GameObject* Card(Scene& scene, const char* name, GameObject* root, const char* title) {
    GameObject* shade = UiCanvas::CreateElement(scene, name, root);
    shade->GetComponent<UiRect>()->SetStretch();
    shade->AddComponent<UiImage>()->color = kShade;
    auto* card = Box(scene, "Card", shade, {0, 0}, kCardSize)->AddComponent<UiImage>();
    card->SetSprite("panel_rounded");
    GameObject* header = Box(scene, "Header", &card->gameObject(), {0, -kCardSize.y / 2}, {640, 110});
    header->AddComponent<UiImage>()->SetSprite("panel_header");
    Words(scene, header, title, 50.0f, {0, -4}, {620, 100});
    shade->SetActive(false);
    return &card->gameObject();
}

}  // namespace

LocalAdsService* LocalAdsService::Create(Scene& scene, bool makeCurrent) {
    GameObject* root = scene.CreateObject("LocalAds");
    auto* canvas = root->AddComponent<UiCanvas>();
    canvas->SetLayer(RenderLayer::Overlay);
    canvas->SetOrder(kCanvasOrder);
    auto* ads = root->AddComponent<LocalAdsService>();

    GameObject* inter = Card(scene, "Interstitial", root, "Advertisement");
    Words(scene, inter, "Gatebreak Heroes Pack", 64.0f, {0, -90}, {1000, 90}, kAccent);
    Words(scene, inter, "Five heroes. Endless gates.\nTap close to return to the fight.", 40.0f, {0, 40},
          {1000, 160});
    UiButton* close = PushButton(scene, inter, "Close", {0, 220}, {360, 120});
    close->AddListener([ads] { ads->CloseInterstitial(); });
    GameObject* cross = Box(scene, "CloseCorner", inter, {kCardSize.x / 2 - 30, -kCardSize.y / 2 + 30}, {110, 110});
    cross->AddComponent<UiImage>()->SetSprite("icon_close");
    cross->AddComponent<UiButton>()->AddListener([ads] { ads->CloseInterstitial(); });
    ads->interstitial_ = &inter->transform().parent()->gameObject();

    GameObject* video = Card(scene, "RewardedVideo", root, "Rewarded video");
    Words(scene, video, "Watch to the end for your reward", 44.0f, {0, -80}, {1000, 80});
    GameObject* frame = Box(scene, "BarFrame", video, {0, 40}, {860, 64});
    frame->AddComponent<UiImage>()->SetSprite("bar_frame");
    GameObject* fill = UiCanvas::CreateElement(scene, "BarFill", frame);
    fill->GetComponent<UiRect>()->SetStretch();
    auto* bar = fill->AddComponent<UiImage>();
    bar->SetSprite("bar_fill_exp");
    bar->fillMethod = UiFillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    ads->videoBar_ = bar;
    UiButton* skip = PushButton(scene, video, "Skip", {0, 210}, {320, 110});
    skip->AddListener([ads] { ads->SkipVideo(); });
    ads->video_ = &video->transform().parent()->gameObject();

    if (makeCurrent) AdsService::SetCurrent(ads);
    return ads;
}

bool LocalAdsService::IsShowing() const {
    const GameObject* inter = interstitial_.Get();
    const GameObject* video = video_.Get();
    return (inter && inter->activeSelf()) || (video && video->activeSelf());
}

void LocalAdsService::ShowInterstitial(std::function<void()> onClosed) {
    GameObject* card = interstitial_.Get();
    if (!card || IsShowing()) {
        // Nothing can be shown over another advert: carry on as if it closed.
        if (onClosed) onClosed();
        return;
    }
    onClosed_ = std::move(onClosed);
    card->SetActive(true);
}

void LocalAdsService::CloseInterstitial() {
    GameObject* card = interstitial_.Get();
    if (!card || !card->activeSelf()) return;
    card->SetActive(false);
    // The callback may ask for the next advert, so it is taken out first.
    std::function<void()> done = std::move(onClosed_);
    onClosed_ = nullptr;
    if (done) done();
}

void LocalAdsService::ShowRewardedVideo(std::function<void(bool watched)> onFinished) {
    GameObject* card = video_.Get();
    if (!card || IsShowing()) {
        if (onFinished) onFinished(false);
        return;
    }
    onFinished_ = std::move(onFinished);
    elapsed_ = 0.0f;
    if (UiImage* bar = videoBar_.Get()) bar->fillAmount = 0.0f;
    card->SetActive(true);
}

void LocalAdsService::SkipVideo() { FinishVideo(false); }

void LocalAdsService::FinishVideo(bool watched) {
    GameObject* card = video_.Get();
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
    if (UiImage* bar = videoBar_.Get()) bar->fillAmount = std::min(1.0f, videoProgress());
    if (elapsed_ >= videoSeconds) FinishVideo(true);
}

void LocalAdsService::OnDestroyed() {
    if (AdsService::Current() == this) AdsService::SetCurrent(nullptr);
}

}  // namespace gb
