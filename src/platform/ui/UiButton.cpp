#include "platform/ui/UiButton.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiImage.h"

namespace gb {

Rect UiButton::HitArea(const Rect& bounds) {
    const float w = std::max(bounds.width, minHitSize), h = std::max(bounds.height, minHitSize);
    return {bounds.x + (bounds.width - w) * 0.5f, bounds.y + (bounds.height - h) * 0.5f, w, h};
}

void UiButton::AddListener(std::function<void()> handler) {
    if (handler) listeners_.push_back(std::move(handler));
}

void UiButton::RemoveAllListeners() { listeners_.clear(); }

void UiButton::Click() {
    // A handler may add or remove listeners, or hide the button; run the
    // ones that were there when the click happened.
    const std::vector<std::function<void()>> handlers = listeners_;
    for (const auto& h : handlers) h();
}

void UiButton::SetTargetImage(UiImage* image) { target_ = image; }

UiImage* UiButton::targetImage() const {
    if (UiImage* t = target_.Get()) return t;
    return GetComponent<UiImage>();
}

void UiButton::SetPictures(const std::string& normal, const std::string& pressed) {
    normalSprite_ = normal;
    pressedSprite_ = pressed;
    if (UiImage* t = targetImage()) t->SetSprite(pressed_ && !pressedSprite_.empty() ? pressedSprite_ : normalSprite_);
}

void UiButton::SetVisualState(bool held, bool over, bool interactableNow) {
    held_ = held;
    pressed_ = held && over && interactableNow;
    UiImage* t = targetImage();
    if (!t) return;
    const bool swap = !pressedSprite_.empty();
    const bool grey = !interactableNow && !disabledSprite_.empty();
    if (grey) t->SetSprite(disabledSprite_);
    else if (!normalSprite_.empty() || swap) t->SetSprite(pressed_ && swap ? pressedSprite_ : normalSprite_);
    if (!interactableNow) t->SetStateTint(grey ? Color::White() : disabledTint);
    else if (pressed_ && !swap) t->SetStateTint(pressedTint);
    else t->SetStateTint(Color::White());

    // A locked button must look locked all over, its caption and icons too;
    // only on a change, since they keep no other state tint.
    if (greyed_ == !interactableNow) return;
    greyed_ = !interactableNow;
    const Color content = greyed_ ? disabledContentTint : Color::White();
    std::vector<UiGraphic*> inside;
    gameObject().GetComponentsInChildren<UiGraphic>(inside, true);
    for (UiGraphic* g : inside)
        if (g != t) g->SetStateTint(content);
}

}  // namespace gb
