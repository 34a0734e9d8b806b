// One skill button and its cooldown display: a radial overlay that empties
// and the seconds left. The display only shows the time; whether the skill
// may be used is the hero's own check, and both run on game time.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/OverridableBehaviour.h"
#include "platform/scene/Tween.h"

namespace gb {

class GameObject;
class Scene;
class UiImage;
class UiText;

class ButtonCooldown : public OverridableBehaviour {
public:
    ButtonCooldown() : OverridableBehaviour(HooksOf<ButtonCooldown>()) {}

    /// Virtual button this skill button drives ("Skill1" …); its on-screen
    /// area follows this object's rectangle.
    std::string btnSkill;
    /// The picture of the button (the skill icon).
    Handle<UiImage> imgBtn;
    /// Radial overlay that empties during a cooldown.
    Handle<UiImage> imgCoolDown;
    /// Seconds left.
    Handle<UiText> txtTimeCoolDown;
    /// The button's picture (the skill icon).
    std::string icon;
    /// The button is shown (a skill sits in this slot).
    bool shown = true;
    /// Overlay fill, 1 to 0 during a cooldown.
    float fillAmount = 0.0f;
    /// The overlay and the countdown text are visible.
    bool overlayShown = false;
    /// The countdown text as shown.
    std::string countdownText;
    /// Fill decrease per second: 1 / cooldown length.
    float stepCoolDown = 0.0f;

    bool isCoolDown() const { return isCoolDown_; }
    void SetIsCoolDown(bool value) { isCoolDown_ = value; }
    /// Seconds left as shown.
    float timeCoolDown() const { return timeCoolDown_; }
    void SetTimeCoolDown(float value) { timeCoolDown_ = value; }

    /// Locks (hides) or shows the button; a non-empty `imgBtn` becomes its picture.
    void InitButton(bool isLock, const std::string& imgBtn);
    /// Ends the display at once.
    void ClearCoolDown();
    /// Starts showing a cooldown of `valueTime` seconds.
    void StartCoolDown(float valueTime);
    /// Flashes the picture red and gives the button a short shake: the tap
    /// was refused.
    void Refuse();
    /// True while the refusal flash shows.
    bool isRefusing() const { return refuse_.IsActive(); }

    void UpdateMe() override;
    /// Keeps the virtual button's on-screen area on the drawn rectangle.
    void LateUpdateMe() override;

    /// Builds a round skill button of `size` canvas pixels centred at
    /// `center` (offset from the bottom-right corner of `parent`).
    static ButtonCooldown* Create(Scene& scene, GameObject* parent, const std::string& buttonName,
                                  glm::vec2 center, float size);

    /// One decimal with digit grouping: "2.5", "1,234.5".
    static std::string FormatN1(float value);

private:
    void Show();

    bool isCoolDown_ = false;
    float timeCoolDown_ = 0.0f;
    Tween refuse_;
};

}  // namespace gb
