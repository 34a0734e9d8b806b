// Helpers that act on a given behaviour.
#pragma once

#include <functional>

#include "platform/scene/Routine.h"
#include "platform/system/Geometry.h"

namespace gb {

class Behaviour;
class GameObject;
class UiButton;
class UiGraphic;
class SpriteShape;

class Extension {
public:
    /// Calls `callback` (if set) after `time` seconds of game time, in a
    /// routine owned by `mono`: it never runs if `mono`'s object is
    /// deactivated or destroyed first. Each call is independent. Returns the
    /// routine, or 0 when `mono` is null or inactive.
    static RoutineId StartDelayMethod(Behaviour* mono, float time, std::function<void()> callback);

    /// The press feedback of a menu button: plays `click`, bounces the
    /// button's scale to 0.8 and back in 0.2 s of real time, then calls
    /// `method`. A press while the button still bounces is ignored.
    /// Returns false for an ignored press.
    static bool AnimateBtn(UiButton* btn, std::function<void()> method);
    /// Scale the bounce goes down to, and the length of one way, seconds.
    static constexpr float kPressScale = 0.8f;
    static constexpr float kPressSeconds = 0.1f;

    /// Sets the colour of an image or text.
    static void ChangeColor(UiGraphic* graphic, Color newColor);
    /// Sets the tint of a sprite drawn in the world.
    static void ChangeColor(SpriteShape* sprite, Color newColor);
};

}  // namespace gb
