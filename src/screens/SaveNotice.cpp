/*
 * Polls the storage each frame and turns a change of its failing state into a line on a banner.
 * OnUpdate compares the state with `failing_` from the frame before and takes at most one branch;
 * Show then sets the text and the visibility together. `hideAt_` holds the time at which a line
 * goes away, and a negative value means that it stays.
 */
#include "screens/SaveNotice.h"

#include "data/Localize.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/system/Browser.h"
#include "platform/system/Storage.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiName.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"

namespace gb {

namespace {

constexpr glm::vec2 kBannerSize{1920.0f, 64.0f};

}  // namespace

SaveNotice* SaveNotice::Create(Scene& scene, GameObject* canvasRoot) {
    GameObject* banner = UiCanvas::CreateElement(scene, "SaveNotice", canvasRoot);
    UiRect* rect = banner->GetComponent<UiRect>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->pivot = {0, 0};
    rect->SetSize(kBannerSize);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    UiImage* back = banner->AddComponent<UiImage>();
    back->color = Color{0.55f, 0.08f, 0.08f, 0.85f};
    // Neither the banner nor its text takes touches, so whatever lies beneath stays usable.
    back->raycastTarget = false;

    GameObject* label = UiCanvas::CreateElement(scene, "SaveNoticeText", banner);
    UiText* text = label->AddComponent<UiText>();
    text->style.size = 30.0f;
    text->style.bold = true;
    text->style.alignH = TextAlignH::Center;
    text->style.alignV = TextAlignV::Middle;
    text->style.wrap = false;
    text->raycastTarget = false;

    UiName::Set(*banner, kElementName);

    // The watcher gets an object of its own because the banner is inactive while there is nothing
    // to tell.
    GameObject* owner = scene.CreateObject("SaveNoticeWatch");
    SaveNotice* notice = owner->AddComponent<SaveNotice>();
    notice->banner_ = banner;
    notice->text_ = text;
    banner->SetActive(false);
    return notice;
}

std::string SaveNotice::FailingText() {
    return Localize::Format("save.failing", "Progress cannot be saved (is the disk full or read-only?). Still trying.");
}

std::string SaveNotice::RecoveredText() { return Localize::Format("save.recovered", "Progress is saved again."); }

std::string SaveNotice::MemoryOnlyText() {
    return Localize::Format("save.memoryOnly",
                            "This browser keeps no saves here: progress will be lost when the page closes.");
}

// An empty text is the way to hide the banner.
void SaveNotice::Show(const std::string& text) {
    shown_ = text;
    if (text_) text_->SetText(text);
    if (banner_) banner_->SetActive(!text.empty());
}

void SaveNotice::OnUpdate() {
    if (!Storage::Exists()) return;
    const bool failing = Storage::Get().SavesFailing();
    // Unscaled time lets a line run out while the game is paused.
    const float now = Time::UnscaledTime();
    if (!toldMemoryOnly_ && !Browser::SavesKept()) {
        toldMemoryOnly_ = true;
        Show(MemoryOnlyText());
        hideAt_ = now + kMemoryOnlySeconds;
    } else if (failing && !failing_) {
        Show(FailingText());
        // Drops a timer left by an earlier line: recovery at 10 s sets 14, and a new failure at 12
        // must not vanish at 14.
        hideAt_ = -1.0f;
    } else if (!failing && failing_) {
        Show(RecoveredText());
        hideAt_ = now + kRecoveredSeconds;
    } else if (hideAt_ >= 0.0f && now >= hideAt_) {
        Show({});
        hideAt_ = -1.0f;
    }
    // Kept for the next frame; without it the same change would be announced again every frame.
    failing_ = failing;
}

}  // namespace gb
