/*
 * Runs delayed callbacks through a behaviour's routine, gives menu buttons a tweened press, and
 * recolours images, texts and sprites. Null targets are tolerated throughout, so callers need not
 * test them first.
 */
#include "data/Extension.h"

#include "data/DataHooks.h"
#include "data/Utils.h"
#include "platform/scene/Component.h"
#include "platform/render/SpriteShape.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"
#include "platform/system/Log.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"

namespace gb {

RoutineId Extension::StartDelayMethod(Behaviour* mono, float time, std::function<void()> callback) {
    if (!mono) {
        Log::Warning("StartDelayMethod without a behaviour to run it; the call is dropped");
        return 0;
    }
    return mono->StartRoutine(Utils::WaitForSecondsThenExecute(std::move(callback), time));
}

bool Extension::AnimateBtn(UiButton* btn, std::function<void()> method) {
    if (!btn) return false;
    GameObject* target = &btn->gameObject();
    // Checked before the click sound, so an ignored press is silent and its `method` is dropped,
    // not queued.
    if (TweenManager::Get().IsTweening(target)) return false;
    if (DataHooks::playClip) DataHooks::playClip(TypeClip::click);
    TweenManager::Get().KillAll(target);
    target->transform().localScale = glm::vec3(1.0f);
    // Two yoyo loops of 0.1 s take the scale 1 to 0.8 and back to 1. Unscaled time lets buttons
    // respond while the game is paused.
    Tween::Scale(target, kPressScale, kPressSeconds)
        .SetLoops(2, LoopType::Yoyo)
        .SetUnscaled()
        .SetTarget(target)
        .OnComplete([method = std::move(method)] {
            if (method) method();
        });
    return true;
}

void Extension::ChangeColor(UiGraphic* graphic, Color newColor) {
    if (graphic) graphic->color = newColor;
}

void Extension::ChangeColor(SpriteShape* sprite, Color newColor) {
    if (sprite) sprite->color = newColor;
}

}  // namespace gb
