/*
 * Drives a pooled effect from its skeleton's events and from movement tweens. Listeners attached
 * at creation turn a finished animation into a recycle and named events into an enabled collider
 * or a delayed explosion. The movers turn the effect first and then chain tweens, whose completion
 * starts another leg or ends the flight. These endings meet in Recycle, and the enable and disable
 * hooks undo what one use changed before the next begins.
 */
#include "heroes/EffectSkill.h"

#include <cmath>
#include <utility>

#include "core/Config.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/render/Drawable.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Tween.h"

namespace gb {

namespace {

// A quaternion's y component is exactly 0 for an unturned character and ±1
// for the flip; anything in between still counts as turned.
constexpr float kTurnedEpsilon = 1e-4f;

bool Turned(const glm::quat& q) { return std::abs(q.y) > kTurnedEpsilon; }

// The quaternion constructor takes w first, so 1, 0, 0, 0 is no rotation.
glm::quat Facing(bool flipped) { return flipped ? Config::flipCharacter() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

}  // namespace

SkeletonAnimation* EffectSkill::ani() {
    // The handle is tried first; the children are searched again only while it is empty.
    if (SkeletonAnimation* cached = ani2.Get()) return cached;
    SkeletonAnimation* found = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    ani2 = found;
    return found;
}

void EffectSkill::OnCreated() {
    // Subscribed at creation rather than before the first frame: an effect is
    // usually spawned from a hero's animation event, and its own skeleton may
    // advance in that same frame, before any before-first-frame hook runs.
    if (SkeletonAnimation* skeleton = ani(); skeleton && skeleton->state()) {
        // Attached once per object, not once per use: adding listeners on each enable would pile
        // them up as the pool reuses the object.
        if (autoKill) skeleton->state()->AddCompleteListener([this](TrackEntry&) { Recycle(); });
        skeleton->state()->AddEventListener(
            [this](TrackEntry& entry, const AnimationEvent& e) { State_Event(entry, e); });
    }
    if (!col) col = GetComponent<Collider>();
    if (!meshRenderer) meshRenderer = ani();
}

void EffectSkill::OnEnabled() {
    // Only a renderer that Explode hid is shown again; one switched off for another reason stays
    // off.
    if (hiddenByExplosion_ && meshRenderer) meshRenderer->SetDrawing(true);
    hiddenByExplosion_ = false;
}

void EffectSkill::OnDisabled() {
    if (disableBoxInStart) SetBoxEnabled(false);
    // Drops an explosion still waiting for its delay, so it cannot go off during the object's next
    // use.
    StopAllRoutines();
}

void EffectSkill::SetBoxEnabled(bool enabled) {
    if (Collider* box = col.Get()) box->SetEnabled(enabled);
}

void EffectSkill::Spawn() {
    SkeletonAnimation* skeleton = ani();
    if (!skeleton) {
        Log::Warning("EffectSkill ", gameObject().name, ": no skeleton to play \"", nameAni, "\"");
        return;
    }
    skeleton->SetAnimation(0, nameAni, isLoop);
}

void EffectSkill::Spawn(const Transform& character) {
    // Reads the character's local rotation but sets the effect's world rotation, so the effect's
    // own parent does not alter the facing.
    transform().SetRotation(Facing(Turned(character.localRotation)));
    Spawn();
}

void EffectSkill::State_Event(TrackEntry& /*trackEntry*/, const AnimationEvent& e) {
    const std::string& name = e.name();
    // The two tests are independent: one event named in both fields enables the collider and
    // starts the explosion. Empty names are skipped so that an unset field never matches.
    if (!eventCall.empty() && name == eventCall) SetBoxEnabled(true);
    if (!eventBoomb.empty() && name == eventBoomb) StartRoutine(Explode());
}

Routine EffectSkill::Explode() {
    co_await WaitForSeconds(timeDelayCallback);
    if (meshRenderer) {
        meshRenderer->SetDrawing(false);
        hiddenByExplosion_ = true;
    }
    // Spawned before recycling, while the effect still stands where the explosion belongs.
    if (effectBoomb) ObjectPool::Get().Spawn(effectBoomb, transform().position());
    Recycle();
}

void EffectSkill::Movement(const Transform& player, std::function<void()> callback) {
    if (!canMove) return;
    const bool left = Turned(player.rotation());
    transform().SetRotation(Facing(left));
    if (!canMoveBack) {
        FlyLeg(left ? -kFlyLegDistance : kFlyLegDistance);
        return;
    }
    const float sign = left ? -1.0f : 1.0f;
    Handle<GameObject> self(&gameObject());
    // With distanceX 5 and a player turned left, the effect moves by -5, flips, then moves by +5
    // and ends where it began. The lambda is mutable so the callback can be moved on into the
    // second leg instead of copied.
    Tween::MoveBy(&gameObject(), glm::vec3(distanceX * sign, 0.0f, 0.0f), timeMove)
        .SetEase(Ease::Linear)
        .OnComplete([this, self, left, sign, callback = std::move(callback)]() mutable {
            if (!self) return;
            transform().SetRotation(Facing(!left));
            Tween::MoveBy(&gameObject(), glm::vec3(-sign * distanceX, 0.0f, 0.0f), timeMoveBack)
                .SetEase(Ease::Linear)
                .OnComplete([this, callback = std::move(callback)] {
                    // The callback runs before the recycle, so it still finds the effect active
                    // and in place.
                    if (callback) callback();
                    Recycle();
                });
        });
}

void EffectSkill::MovementEnemy(const Transform& enemy) {
    if (!canMove) return;
    const bool turned = Turned(enemy.rotation());
    transform().SetRotation(Facing(turned));
    // Signs are opposite to Movement: an unturned enemy sends the effect by -3, a turned one by
    // +3.
    if (!canMoveBack) FlyLeg(turned ? kFlyLegDistance : -kFlyLegDistance);
}

void EffectSkill::Move(float offsetX, std::function<void()> callback) {
    Tween::MoveBy(&gameObject(), glm::vec3(offsetX, 0.0f, 0.0f), timeMove)
        .SetEase(Ease::Linear)
        .OnComplete([this, callback = std::move(callback)] {
            if (callback) callback();
            Recycle();
        });
}

void EffectSkill::FlyLeg(float offsetX) {
    Tween::MoveBy(&gameObject(), glm::vec3(offsetX, 0.0f, 0.0f), timeMove)
        .SetEase(Ease::Linear)
        .OnComplete([this, offsetX] {
            const Camera* camera = Camera::Main();
            // Without a camera there is no window to stay in; ending the
            // flight is the safe choice, so nothing flies forever.
            if (camera && std::abs(transform().position().x - camera->Center().x) <= kCameraWindow) {
                FlyLeg(offsetX);
                return;
            }
            Recycle();
        });
}

void EffectSkill::Recycle() {
    GameObject& self = gameObject();
    // Several endings can fall in one use, such as a finished animation and a finished leg; the
    // later ones find the object inactive and do nothing.
    if (!self.activeSelf()) return;
    ObjectPool::Get().Recycle(&self);
}

}  // namespace gb
