/*
 * Moves the parts of a result popup from fixed starting places to fixed end places with delayed
 * tweens. Play first stops and re-places the parts, so it can be called again at any moment. Parts
 * whose handle is empty are skipped throughout, and the finish callback hangs on the third button.
 */
#include "screens/ResultEntrance.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"

namespace gb {

namespace {

void SetLocal(const Handle<GameObject>& part, float x, float y) {
    if (GameObject* g = part.Get()) g->transform().localPosition = glm::vec3(x, y, 0.0f);
}

}  // namespace

// Sets positions only and leaves running tweens alone; Play therefore calls Stop first, or an old
// move would pull the parts away again.
void ResultEntrance::Place(const ResultParts& parts) {
    SetLocal(parts.left, -kHalfStartX, 0.0f);
    SetLocal(parts.right, kHalfStartX, 0.0f);
    SetLocal(parts.logo, kLogoStartX, kLogoStartY);
    SetLocal(parts.iconHero, kIconStartX, kIconY);
    for (size_t i = 0; i < parts.buttons.size(); ++i) SetLocal(parts.buttons[i], kButtonStartX, kButtonY[i]);
}

void ResultEntrance::Play(const ResultParts& parts, bool unscaled, std::function<void()> onDone) {
    Stop(parts);
    Place(parts);
    // Gives back an empty Tween for a part that is absent, which the check on the last button
    // relies on.
    auto move = [unscaled](const Handle<GameObject>& part, bool alongY, float to, float delay) {
        GameObject* g = part.Get();
        if (!g) return Tween();
        Tween t = alongY ? Tween::LocalMoveY(g, to, kMoveSeconds) : Tween::LocalMoveX(g, to, kMoveSeconds);
        t.SetDelay(delay).SetUnscaled(unscaled);
        return t;
    };
    // The halves mirror each other: each covers 635 pixels, from 952.5 to 317.5 off the centre, in
    // 0.4 seconds.
    move(parts.left, false, -kHalfEndX, 0.0f);
    move(parts.right, false, kHalfEndX, 0.0f);
    move(parts.logo, true, kLogoEndY, kLogoDelay);
    move(parts.iconHero, false, kIconEndX, kLogoDelay);
    move(parts.buttons[0], false, kButtonEndX[0], kButtonDelay[0]);
    move(parts.buttons[1], false, kButtonEndX[1], kButtonDelay[1]);
    // This button has the longest delay, so it lands last, at 0.9 + 0.4 = 1.3 seconds, which
    // equals kTotalSeconds. Changing the delays must keep it last, or onDone runs while other
    // parts still move.
    Tween last = move(parts.buttons[2], false, kButtonEndX[2], kButtonDelay[2]);
    if (last.IsActive())
        last.OnComplete(std::move(onDone));
    else if (onDone)
        onDone();  // no third button to wait for
}

void ResultEntrance::Stop(const ResultParts& parts) {
    TweenManager& tweens = TweenManager::Get();
    for (const Handle<GameObject>* part : {&parts.left, &parts.right, &parts.logo, &parts.iconHero})
        if (GameObject* g = part->Get()) tweens.KillAll(g);
    for (const Handle<GameObject>& button : parts.buttons)
        if (GameObject* g = button.Get()) tweens.KillAll(g);
}

}  // namespace gb
