/*
 * Runs an endless loop of delayed move, landing and reset, in which Move's completion calls Land
 * and Land calls Move.
 */
#include "screens/Splash.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"

namespace gb {

namespace {
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeVibrato = 20.0f;
constexpr float kShakeRandomness = 180.0f;
}  // namespace

void Splash::OnStart() {
    // The move is relative, so each round must start from this saved place, or the object would
    // drift by dir every time.
    posStart = transform().localPosition;
    Move(false);
}

void Splash::Move(bool unscaled) {
    Handle<Splash> self(this);
    Tween::LocalMove(&gameObject(), dir, timeMove)
        .SetRelative()
        .SetDelay(timeDelay)
        .SetEase(Ease::InQuad)
        .SetUnscaled(unscaled)
        .SetTarget(&gameObject())
        .OnComplete([self] {
            if (Splash* s = self.Get()) s->Land();
        });
}

void Splash::Land() {
    if (GameObject* p = parent.Get())
        Tween::ShakePosition(p, kShakeSeconds, shakeStrength, kShakeVibrato, kShakeRandomness, true, false)
            .SetUnscaled();
    // Clears tweens still targeting this object before its position is reset and the next move
    // begins.
    TweenManager::Get().KillAll(&gameObject());
    transform().localPosition = posStart;
    Move(true);
}

}  // namespace gb
