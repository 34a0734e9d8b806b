/*
 * Shows one line of text near the top of the screen and takes it down after a set time. Tell
 * builds the text from a language key, logs it and hands it to the instance in Ins. Show fills the
 * banner and sets hideAt_, which OnUpdate watches. There is a single slot, so a new notice
 * replaces the one before and starts the time afresh.
 */
#include "screens/MenuNotice.h"

#include "data/Localize.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/system/Log.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"

namespace gb {

namespace {

constexpr glm::vec2 kBannerSize{1100.0f, 96.0f};
// Under the balance bars, clear of the buttons at the screen's middle.
constexpr float kBannerTop = 150.0f;
constexpr Color kBannerColor{0.08f, 0.10f, 0.20f, 0.92f};

}  // namespace

MenuNotice* MenuNotice::Create(Scene& scene, int order) {
    GameObject* root = scene.CreateObject("CanvasNotice");
    auto* canvas = root->AddComponent<UiCanvas>();
    canvas->SetLayer(RenderLayer::Overlay);
    canvas->SetOrder(order);
    root->AddComponent<UiRect>()->SetStretch();

    GameObject* banner = UiCanvas::CreateElement(scene, "Notice", root);
    UiRect* rect = banner->GetComponent<UiRect>();
    // Anchor and pivot are both at the top centre, so the position sets the top edge: the banner
    // spans y 150 to 246.
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->pivot = {0.5f, 0.0f};
    rect->SetSize(kBannerSize);
    rect->SetAnchoredPosition({0.0f, kBannerTop});
    UiImage* back = banner->AddComponent<UiImage>();
    back->SetSprite("panel_rounded");
    back->color = kBannerColor;
    back->raycastTarget = false;
    UiText* text = PopupWidgets::Label(scene, "Text", banner, {0, 0}, kBannerSize - glm::vec2(40.0f, 10.0f), 36, "",
                                       PopupWidgets::kGold);
    text->raycastTarget = false;
    MenuWidgets::Name(text, "notice.txt");

    auto* notice = root->AddComponent<MenuNotice>();
    notice->banner_ = banner;
    notice->text_ = text;
    // Only the banner is switched off; the root stays active so that OnUpdate keeps running.
    banner->SetActive(false);
    Ins = notice;
    return notice;
}

void MenuNotice::OnDestroyed() {
    // A later Create may have put another notice in Ins, which must not be cleared here.
    if (Ins == this) Ins = nullptr;
}

void MenuNotice::Tell(const std::string& key, const std::string& english, const std::string& arg) {
    const std::string text = arg.empty() ? Localize::Format(key, english) : Localize::Format(key, english, {arg});
    Log::Info("Notice: ", text);
    if (Ins) Ins->Show(text);
}

void MenuNotice::Show(const std::string& text) {
    shown_ = text;
    if (text_) text_->SetText(text);
    if (banner_) banner_->SetActive(!text.empty());
    // A negative hideAt_ means nothing is due. A text shown at 10 s gets 13; at that time OnUpdate
    // calls Show with an empty text, which sets -1 again, so the hiding runs once and not in every
    // frame.
    hideAt_ = text.empty() ? -1.0f : Time::UnscaledTime() + kSeconds;
}

void MenuNotice::OnUpdate() {
    if (hideAt_ >= 0.0f && Time::UnscaledTime() >= hideAt_) Show({});
}

}  // namespace gb
