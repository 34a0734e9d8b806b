// A pooled skill effect with its own skeletal animation: it can fly on in
// legs while it stays near the camera, fly out and come back, switch its hit
// area on at an animation event and explode at another. Heroes, enemies and
// bosses spawn it from the object pool, point its damage controller at the
// attacker and call one of the Spawn forms.
#pragma once

#include <functional>
#include <string>

#include "platform/animation/AnimationState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

namespace gb {

class Collider;
class Drawable;
class ObjectTemplate;
class SkeletonAnimation;
class Transform;

class EffectSkill : public Behaviour {
public:
    /// Offset of one flying leg, world units (the sign says the way).
    static constexpr float kFlyLegDistance = 3.0f;
    /// A flying effect whose leg ends farther than this from the main
    /// camera's x is recycled instead of flying another leg, world units.
    static constexpr float kCameraWindow = 10.0f;

    /// Movement/MovementEnemy move it; otherwise they do nothing.
    bool canMove = false;
    /// Recycle the object when its animation completes.
    bool autoKill = false;
    /// Play `nameAni` looping.
    bool isLoop = false;
    /// Seconds for one movement leg.
    float timeMove = 0.5f;
    /// Fly out `distanceX` and come back instead of flying on.
    bool canMoveBack = false;
    /// Out-and-back distance, world units.
    float distanceX = 5.0f;
    /// Seconds for the way back.
    float timeMoveBack = 0.4f;
    /// The effect's animation.
    std::string nameAni;
    /// The collider is switched off whenever the object is disabled, so that
    /// on its next use it stays off until the `eventCall` event.
    bool disableBoxInStart = false;
    /// Animation event that switches the collider on.
    std::string eventCall;
    /// The hit area; the object's own collider when left empty.
    Handle<Collider> col;
    /// Animation event that makes the effect explode.
    std::string eventBoomb;
    /// Seconds between the explode event and the explosion.
    float timeDelayCallback = 0.0f;
    /// The explosion spawned in the effect's place (not owned).
    const ObjectTemplate* effectBoomb = nullptr;
    /// Hidden at the explosion, shown on the next use. The own skeleton when
    /// left null. Must live on this object or a child.
    Drawable* meshRenderer = nullptr;
    /// Cache behind ani().
    Handle<SkeletonAnimation> ani2;
    /// Authored, not read.
    float duration = 0.0f;
    bool isUsingEffectBoomb = false;

    /// The effect's skeleton: `ani2`, else the first one on this object or a
    /// child (cached). Null when there is none.
    SkeletonAnimation* ani();

    /// Starts `nameAni` on track 0, looping if `isLoop`.
    void Spawn();
    /// Faces like `character` (world rotation 0° about the vertical axis if
    /// its local rotation has y component 0, else 180°), then Spawn().
    void Spawn(const Transform& character);
    /// The hero-side mover: faces like the hero, then flies on, or out and
    /// back when `canMoveBack` (then `callback`, if set, and recycle).
    void Movement(const Transform& player, std::function<void()> callback);
    /// The enemy-side mover: faces like the enemy and flies on the other way
    /// round (an enemy without the flip faces left).
    void MovementEnemy(const Transform& enemy);
    /// One straight leg of `offsetX` world units, then `callback` and recycle.
    void Move(float offsetX, std::function<void()> callback);

    /// Returns the object to the pool (tweens and routines stop with it).
    void Recycle();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    /// A named event of the effect's own animation.
    virtual void State_Event(TrackEntry& trackEntry, const AnimationEvent& e);

    /// Switches the hit area on or off (safe when there is none).
    void SetBoxEnabled(bool enabled);

private:
    void FlyLeg(float offsetX);
    Routine Explode();

    bool hiddenByExplosion_ = false;
};

}  // namespace gb
