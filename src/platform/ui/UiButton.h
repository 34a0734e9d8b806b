// A pressable UI element. A click is a press and a release by the same
// pointer, both over this button, while it is interactable; sliding off
// before letting go cancels it. While held (and the pointer is still over
// it) the target image shows the pressed picture or tint; a button that is
// not interactable (itself or through a UiGroup) shows the disabled tint.
//
//     btn->AddListener([this] { OnClickBtnFight(); });
//
// The bounce played on press is game code; this class only reports clicks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/system/Geometry.h"
#include "platform/scene/Object.h"
#include "platform/window/RendererTypes.h"

namespace gb {

class UiImage;

class UiButton : public Component {
public:
    /// Whether the button can be pressed ("pressable").
    bool interactable = true;
    /// Tints of the target image while pressed and while not interactable.
    Color pressedTint = Color(0.80f, 0.80f, 0.80f, 1.0f);
    Color disabledTint = Color(0.55f, 0.55f, 0.58f, 0.9f);
    /// Tint of the captions and icons inside a button that is not interactable.
    Color disabledContentTint = Color(0.62f, 0.62f, 0.65f, 1.0f);

    /// The smallest hit area of any button, canvas pixels each way (0: the
    /// picture's own rectangle). A smaller button still takes presses within
    /// this square around its centre, unless another button is there or
    /// something is drawn over it.
    static inline float minHitSize = 0.0f;
    /// `bounds` (a button's rectangle on the canvas) grown to minHitSize.
    static Rect HitArea(const Rect& bounds);

    /// Runs when a press and release both land on a button that is shown but
    /// not interactable, so the game can answer with its refusal sound.
    static inline std::function<void(UiButton&)> onRefused;

    /// Adds a click handler; handlers run in the order added.
    void AddListener(std::function<void()> handler);
    void RemoveAllListeners();
    size_t listenerCount() const { return listeners_.size(); }
    /// Runs the click handlers now (as a real click would).
    void Click();

    /// The image that shows the button's state: the one set here, else the
    /// UiImage on the same object.
    void SetTargetImage(UiImage* image);
    UiImage* targetImage() const;
    /// Sprites for the normal and the held state; with a pressed sprite the
    /// picture is swapped instead of tinted. Sets the target's sprite now.
    void SetPictures(const std::string& normal, const std::string& pressed);
    const std::string& normalSprite() const { return normalSprite_; }
    const std::string& pressedSprite() const { return pressedSprite_; }
    /// Sprite of the not-interactable look (a grey face); without one the
    /// normal picture is tinted with disabledTint.
    void SetDisabledPicture(const std::string& sprite) { disabledSprite_ = sprite; }
    const std::string& disabledSprite() const { return disabledSprite_; }
    /// Whether the button currently shows its not-interactable look.
    bool greyed() const { return greyed_; }

    /// Held by a pointer that is still over the button.
    bool pressed() const { return pressed_; }
    /// Held by a pointer (over the button or not).
    bool held() const { return held_; }

    /// The canvas's input routing reports the press state and whether the
    /// button is effectively interactable; the target's look follows.
    void SetVisualState(bool held, bool over, bool interactableNow);

private:
    std::vector<std::function<void()>> listeners_;
    Handle<UiImage> target_;
    std::string normalSprite_;
    std::string pressedSprite_;
    std::string disabledSprite_;
    bool pressed_ = false;
    bool greyed_ = false;
    bool held_ = false;
};

}  // namespace gb
