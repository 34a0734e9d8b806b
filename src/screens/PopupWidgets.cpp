/*
 * Creates the basic interface elements from which the screens are built. Element makes a sized and
 * placed rectangle, Image and Label add a picture or text to it, and Button combines a picture, a
 * click bounce and an optional caption. Localized ties a text to a language key, and for a button
 * it finds the text through CaptionOf. The returned pointers let callers adjust an element after
 * it is built.
 */
#include "screens/PopupWidgets.h"

#include "data/Localize.h"

#include <memory>

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Tween.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/window/WindowViewport.h"
#include "world/SoundManager.h"

namespace gb {

GameObject* PopupWidgets::Element(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 center,
                                  glm::vec2 size) {
    GameObject* e = UiCanvas::CreateElement(scene, name, parent);
    UiRect* r = e->GetComponent<UiRect>();
    r->SetSize(size);
    r->SetAnchoredPosition(center);
    return e;
}

// Moves the anchor of an element to the left or right edge while keeping its place on a parent of
// kCanvasWidth; on a wider parent it then moves out with that edge. Null, or an element stretched
// across, comes back unchanged.
GameObject* PopupWidgets::PinToSide(GameObject* element) {
    if (!element) return element;
    UiRect* r = element->GetComponent<UiRect>();
    // Only an element pinned to a point across can move to a side (its size
    // is then its size delta, which the move keeps).
    if (!r || r->anchorMin.x != r->anchorMax.x) return element;
    glm::vec2 at = r->anchoredPosition();
    // The sign of x picks the side, and 0 counts as right. On a canvas 1920 wide, x 700 from the
    // centre anchor becomes 700 + (0.5 - 1) * 1920 = -260 from the right edge, the same spot: 960
    // + 700 = 1920 - 260.
    const float side = at.x < 0.0f ? 0.0f : 1.0f;
    at.x += (r->anchorMin.x - side) * WindowViewport::kCanvasWidth;
    r->SetAnchors({side, r->anchorMin.y}, {side, r->anchorMax.y});
    r->SetAnchoredPosition(at);
    return element;
}

GameObject* PopupWidgets::Fill(Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* e = UiCanvas::CreateElement(scene, name, parent);
    e->GetComponent<UiRect>()->SetStretch();
    return e;
}

UiImage* PopupWidgets::Image(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 center,
                             glm::vec2 size, const std::string& sprite, bool catchesPointers) {
    auto* image = Element(scene, name, parent, center, size)->AddComponent<UiImage>();
    image->SetSprite(sprite);
    image->raycastTarget = catchesPointers;
    return image;
}

UiImage* PopupWidgets::Shade(Scene& scene, GameObject* parent, Color color, const std::string& name) {
    // The size is zero because fillScreen sets the extent. The image catches pointers, so touches
    // do not reach what lies beneath the shade.
    UiImage* image = Image(scene, name, parent, {0, 0}, {0, 0}, "", true);
    image->GetComponent<UiRect>()->fillScreen = true;
    image->color = color;
    return image;
}

UiText* PopupWidgets::Label(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 center,
                            glm::vec2 size, float textSize, const std::string& text, Color color, TextAlignH align) {
    auto* label = Element(scene, name, parent, center, size)->AddComponent<UiText>();
    label->style.size = textSize;
    label->style.bold = true;
    label->style.alignH = align;
    label->style.alignV = TextAlignV::Middle;
    label->style.wrap = false;
    label->style.color = color;
    label->style.effect = TextEffect::Outline;
    label->style.effectColor = kOutline;
    label->style.effectSize = 3.0f;
    // Long translations are shrunk to fit, since wrapping is off, but not below half the size
    // asked for: a 72 caption stops at 36.
    label->bestFit = true;
    label->minSize = textSize * 0.5f;
    label->SetText(text);
    return label;
}

UiButton* PopupWidgets::Button(Scene& scene, const std::string& name, GameObject* parent, glm::vec2 center,
                               glm::vec2 size, const std::string& normal, const std::string& pressed,
                               const std::string& caption, float captionSize) {
    GameObject* face = Element(scene, name, parent, center, size);
    face->AddComponent<UiImage>();
    auto* button = face->AddComponent<UiButton>();
    button->SetPictures(normal, pressed);
    // The disabled picture follows from the normal one: "btn_round" gets the round version and any
    // other name, icons included, gets "btn_disabled".
    button->SetDisabledPicture(normal == "btn_round" ? "btn_round_disabled" : "btn_disabled");
    // Only the bounce is stopped on a quick second click: the entrance
    // tweens of the same object must keep running.
    auto bounce = std::make_shared<Tween>();
    // The listener outlives this call, so it holds a handle that turns null if the button is
    // destroyed. The tween is shared through a pointer, so that each click can stop the bounce
    // started by the one before.
    Handle<GameObject> handle(face);
    button->AddListener([handle, bounce] {
        GameObject* target = handle.Get();
        if (!target) return;
        bounce->Kill();
        // A bounce stopped halfway leaves the scale off 1, and the next one would start from
        // there; repeated quick clicks would let the button's size drift.
        target->transform().localScale = glm::vec3(1.0f);
        *bounce = Tween::PunchScale(target, glm::vec3(kBounceScale, kBounceScale, 0.0f), kBounceSeconds, 6, 0.6f);
        // Popups are used while the time scale is 0, where a bounce on scaled time would not move.
        bounce->SetUnscaled();
    });
    // The caption box leaves 20 free on the left and right: a 440 by 130 button gets one of 400 by
    // 110. Without a caption no child is made, and CaptionOf gives null.
    if (!caption.empty())
        Label(scene, "Caption", face, {0.0f, -4.0f}, {size.x - 40.0f, size.y - 20.0f}, captionSize, caption);
    return button;
}

UiText* PopupWidgets::Localized(UiText* label, const std::string& key) {
    Localize::Attach(label, key);
    return label;
}

UiButton* PopupWidgets::Localized(UiButton* button, const std::string& key) {
    Localize::Attach(CaptionOf(button), key);
    return button;
}

// Searches by the child name "Caption", which the round menu buttons use as well, so it finds
// their captions too.
UiText* PopupWidgets::CaptionOf(UiButton* button) {
    GameObject* caption = button ? button->gameObject().FindChild("Caption") : nullptr;
    return caption ? caption->GetComponent<UiText>() : nullptr;
}

void PopupWidgets::Play(TypeClip clip) {
    // With no sound manager, as in a bare test scene, the clip is skipped.
    if (SoundManager::Ins) SoundManager::Ins->PlayClipSingle(clip, 1.0f);
}

}  // namespace gb
