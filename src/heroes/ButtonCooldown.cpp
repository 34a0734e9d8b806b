/*
 * Builds a skill button from UI elements and runs its cooldown display. The public fields hold the
 * display state, and Show copies them to the overlay and text, so the countdown also works on a
 * bare component without widgets. StartCoolDown sets the state, UpdateMe drains it each frame, and
 * ClearCoolDown hides it at the end. Touch goes through VirtualButtons: LateUpdateMe reports the
 * drawn rectangle, and InitButton switches the area on or off with the button.
 */
#include "heroes/ButtonCooldown.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/scene/Time.h"
#include "platform/scene/Tween.h"
#include "platform/input/VirtualButtons.h"

namespace gb {

// Works on whole tenths, so the digits come from integer arithmetic: 1234.56 becomes 12346 tenths,
// then "1,234" and "6".
std::string ButtonCooldown::FormatN1(float value) {
    const bool negative = value < 0.0f;
    // Round to tenths first so 9.96 carries into the whole part.
    const long long tenths = std::llround(std::fabs(static_cast<double>(value)) * 10.0);
    char digits[24];
    const int count = std::snprintf(digits, sizeof digits, "%lld", tenths / 10);
    // A value that rounds to zero loses its sign, so -0.04 gives "0.0" and not "-0.0".
    std::string out = (negative && tenths != 0) ? "-" : "";
    for (int i = 0; i < count; ++i) {
        // A comma goes in wherever a multiple of three digits remains: in "1234" that is before
        // the 2. The test on i prevents a leading comma in "123".
        if (i > 0 && (count - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += '.';
    out += static_cast<char>('0' + tenths % 10);
    return out;
}

namespace {

constexpr Color kOverlayColor(0.02f, 0.03f, 0.08f, 0.68f);
// The refusal flash: from this tint back to the picture's own, seconds.
constexpr Color kRefuseTint(1.0f, 0.3f, 0.3f, 1.0f);
constexpr float kRefuseSeconds = 0.35f;
constexpr float kCountdownTextFraction = 0.34f;  // of the button size

}  // namespace

ButtonCooldown* ButtonCooldown::Create(Scene& scene, GameObject* parent, const std::string& buttonName,
                                       glm::vec2 center, float size) {
    GameObject* root = UiCanvas::CreateElement(scene, "Btn" + buttonName, parent);
    UiRect* rect = root->GetComponent<UiRect>();
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetSize({size, size});
    rect->SetAnchoredPosition(center);
    auto* frame = root->AddComponent<UiImage>();
    frame->SetSprite("skill_frame");
    // None of the pictures takes pointer hits; the touch area is the rectangle that LateUpdateMe
    // reports.
    frame->raycastTarget = false;

    auto* button = root->AddComponent<ButtonCooldown>();
    button->btnSkill = buttonName;

    GameObject* iconObject = UiCanvas::CreateElement(scene, "Icon", root);
    iconObject->GetComponent<UiRect>()->SetAnchors({0, 0}, {1, 1});
    // Insets the icon by a tenth on each side: a button of 120 leaves a picture of 96 inside the
    // frame.
    iconObject->GetComponent<UiRect>()->SetOffsets({size * 0.1f, size * 0.1f}, {-size * 0.1f, -size * 0.1f});
    auto* icon = iconObject->AddComponent<UiImage>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    button->imgBtn = icon;

    GameObject* overlayObject = UiCanvas::CreateElement(scene, "CoolDown", root);
    overlayObject->GetComponent<UiRect>()->SetStretch();
    auto* overlay = overlayObject->AddComponent<UiImage>();
    overlay->SetSprite("skill_cooldown");
    overlay->color = kOverlayColor;
    overlay->fillMethod = UiFillMethod::Radial360;
    overlay->raycastTarget = false;
    button->imgCoolDown = overlay;

    GameObject* textObject = UiCanvas::CreateElement(scene, "Time", root);
    textObject->GetComponent<UiRect>()->SetStretch();
    auto* text = textObject->AddComponent<UiText>();
    text->style.size = size * kCountdownTextFraction;
    text->style.bold = true;
    text->style.alignH = TextAlignH::Center;
    text->style.alignV = TextAlignV::Middle;
    text->style.wrap = false;
    text->style.effect = TextEffect::Outline;
    text->raycastTarget = false;
    button->txtTimeCoolDown = text;
    // The overlay and text were just created, so this hides them until the first cooldown.
    button->ClearCoolDown();
    return button;
}

void ButtonCooldown::Show() {
    if (UiImage* overlay = imgCoolDown.Get()) {
        overlay->fillAmount = fillAmount;
        overlay->gameObject().SetActive(overlayShown);
    }
    if (UiText* text = txtTimeCoolDown.Get()) {
        text->SetText(countdownText);
        text->gameObject().SetActive(overlayShown);
    }
}

void ButtonCooldown::LateUpdateMe() {
    // A hidden button must not report its rectangle, since the call below would enable the touch
    // area that InitButton switched off.
    if (btnSkill.empty() || !shown || !gameObject().activeInHierarchy()) return;
    if (UiRect* rect = GetComponent<UiRect>()) VirtualButtons::SetOnScreen(btnSkill, rect->CanvasBounds(), true);
}

void ButtonCooldown::InitButton(bool isLock, const std::string& imgBtn) {
    if (!imgBtn.empty()) {
        icon = imgBtn;
        // The parameter hides the member of the same name, so this-> is needed to reach the image
        // handle.
        if (UiImage* image = this->imgBtn.Get()) image->SetSprite(icon);
    }
    shown = !isLock;
    // Only widgets hide themselves; a bare component (tests, bots) just
    // stops answering touches.
    if (GetComponent<UiRect>()) gameObject().SetActive(shown);
    if (!btnSkill.empty() && VirtualButtons::HasButton(btnSkill)) VirtualButtons::SetOnScreenEnabled(btnSkill, shown);
    // Drops a countdown left from the slot's previous use.
    ClearCoolDown();
}

// Fill and text keep their last values while hidden; StartCoolDown overwrites them before they
// show again.
void ButtonCooldown::ClearCoolDown() {
    isCoolDown_ = false;
    overlayShown = false;
    Show();
}

void ButtonCooldown::StartCoolDown(float valueTime) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // lengths.
    if (!(valueTime > 0.0f)) {
        // Nothing to count down; a zero length would divide by zero below.
        ClearCoolDown();
        return;
    }
    isCoolDown_ = true;
    timeCoolDown_ = valueTime;
    overlayShown = true;
    countdownText = FormatN1(valueTime);
    fillAmount = 1.0f;
    // A cooldown of 4 seconds drains 0.25 per second, so after one second the fill is 0.75 and the
    // text reads "3.0". Calling this during a cooldown restarts it at the new length.
    stepCoolDown = 1.0f / valueTime;
    Show();
}

void ButtonCooldown::UpdateMe() {
    if (!isCoolDown_) return;
    const float dt = Time::DeltaTime();
    fillAmount -= stepCoolDown * dt;
    timeCoolDown_ -= dt;
    countdownText = FormatN1(timeCoolDown_);
    // The fill decides when the display ends, not the seconds left; both shrink by the same frame
    // time.
    if (fillAmount <= 0.0f) ClearCoolDown();
    else Show();
}

void ButtonCooldown::Refuse() {
    // A second tap restarts the flash; two live tweens would both write the same colours. The
    // callback holds handles instead of this, so it skips pictures that have gone.
    refuse_.Kill();
    // Slow motion must not slow the answer to a tap.
    refuse_ = Tween::Value(kRefuseTint, Color::White(), kRefuseSeconds,
                           [icon = imgBtn, frame = Handle<UiImage>(GetComponent<UiImage>())](Color c) {
                               if (UiImage* i = icon.Get()) i->color = c;
                               if (UiImage* f = frame.Get()) f->color = c;
                           });
    refuse_.SetUnscaled();
}

}  // namespace gb
