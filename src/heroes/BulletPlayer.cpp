/*
 * Flies a hero projectile as a chain of linear tweens, one leg at a time, and decides what a
 * contact does to it. When a leg completes, its callback compares the position with the main
 * camera and either starts the next leg or recycles the projectile. Contacts can cut a leg short:
 * an enemy or the ground sets off an explosion, and a bouncing projectile instead turns onto the
 * direction kept in dirTemp. Tweens and hit flags are cleared on recycling and on disabling, so a
 * pooled object starts its next flight fresh.
 */
#include "heroes/BulletPlayer.h"

#include <cmath>
#include <utility>

#include "combat/DamageControllerBase.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "world/TemplateControl.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Transform.h"
#include "platform/scene/Tween.h"
#include "platform/scene/TweenManager.h"
#include "world/SoundManager.h"

namespace gb {

namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

void PlaySound(TypeClip clip) {
    if (SoundManager::Ins) SoundManager::Ins->PlayClipSingle(clip, 1.0f);
}

// Null when the manager or its templates are absent; callers then skip the explosion.
const ObjectTemplate* SharedHeroExplosion() {
    if (!GameManager::Ins) return nullptr;
    TemplateControl* templates = GameManager::Ins->effectTemplates.Get();
    return templates ? templates->explodePlayer : nullptr;
}

}  // namespace

bool BulletPlayer::OnEnemyLayer(const GameObject& object) {
    const int layer = object.layer;
    return layer == Layers::NameToLayer("Enemy") || layer == Layers::NameToLayer("Boss");
}

void BulletPlayer::SetDamageSource(GameObject* object, const Handle<BaseCharacterController>& attacker) {
    if (!object) return;
    if (auto* damage = object->GetComponentInChildren<DamageControllerBase>()) damage->characterController = attacker;
}

void BulletPlayer::StopMoving() { TweenManager::Get().KillAll(&gameObject()); }

void BulletPlayer::ResetFlags() {
    isGrounded = false;
    isTrigger = false;
}

void BulletPlayer::Recycle() {
    StopMoving();
    ResetFlags();
    ReturnToPool();
}

// Repeats the clean-up of Recycle for a projectile that is switched off by some other route.
void BulletPlayer::OnDisabled() {
    StopMoving();
    ResetFlags();
}

void BulletPlayer::MoveX(float sign, float maxDistane) {
    // Only the sign counts, and zero counts as positive: with a distance of 3, a sign of -0.5
    // gives -3.
    const float offset = distance * (sign < 0.0f ? -1.0f : 1.0f);
    dirTemp = glm::vec2(offset, 0.0f);
    LegX(offset, maxDistane);
}

void BulletPlayer::LegX(float offset, float maxDistane) {
    Tween::MoveBy(&gameObject(), glm::vec3(offset, 0.0f, 0.0f), timeMove)
        .SetEase(Ease::Linear)
        .OnComplete([this, offset, maxDistane] {
            const Camera* camera = Camera::Main();
            // The window is tested only between legs, so a shot can overshoot it. With legs of 3,
            // a window of 6 and a still camera at the start point, it passes at 3 and 6 and is
            // recycled at 9. Without a camera it ends after one leg.
            if (camera && std::abs(transform().position().x - camera->Center().x) <= maxDistane) {
                LegX(offset, maxDistane);
                return;
            }
            Recycle();
        });
}

void BulletPlayer::MoveY(float sign, std::function<void()> callback) {
    const float offset = distance * (sign < 0.0f ? -1.0f : 1.0f);
    dirTemp = glm::vec2(0.0f, -offset);
    Tween::MoveBy(&gameObject(), glm::vec3(0.0f, offset, 0.0f), timeMove)
        .SetEase(Ease::Linear)
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void BulletPlayer::Move(float sign, float flightAngle) {
    angle = flightAngle;
    const float c = std::cos(flightAngle * kDegToRad);
    const float d = std::sin(flightAngle * kDegToRad);
    // Same horizontal part, opposite vertical part: sign -1 at 30 degrees flies (-0.87, 0.5) per
    // leg and stores (-0.87, -0.5) for the bounce.
    dirTemp = glm::vec2(c * sign, -d);
    LegAlong(glm::vec3(c * sign, d, 0.0f), kAngledWindow);
}

void BulletPlayer::Move(glm::vec2 dir, float maxDistane) { LegAlong(glm::vec3(dir, 0.0f), maxDistane); }

void BulletPlayer::LegAlong(glm::vec3 offset, float maxDistane) {
    // The leg's values live on the bullet (one leg flies at a time) so the
    // callback captures only `this` and fits in the callback without a heap
    // allocation for every leg.
    legOffset_ = offset;
    // Holds the caller's window for the first leg only; the callback passes kAngledWindow for the
    // legs after it.
    legWindow_ = maxDistane;
    Tween::MoveBy(&gameObject(), offset, timeMove).SetEase(Ease::Linear).OnComplete([this] {
        const Camera* camera = Camera::Main();
        if (camera) {
            const glm::vec3 p = transform().position();
            const glm::vec2 c = camera->Center();
            if (std::abs(p.y - c.y) <= legWindow_ && std::abs(p.x - c.x) <= kAngledHorizontalLimit) {
                LegAlong(legOffset_, kAngledWindow);
                return;
            }
        }
        Recycle();
    });
}

void BulletPlayer::Bounce() {
    isGrounded = true;
    // The incoming leg must be stopped before Move starts the outgoing one, or two tweens would
    // push the projectile at once.
    StopMoving();
    // Mirror the tilt about the view axis and keep the facing. The tilt is
    // read off the projectile's own x axis, which stays unambiguous where an
    // Euler decomposition of a turned rotation is not.
    Transform& t = transform();
    const bool turned = std::abs(t.localRotation.y) > 1e-4f;
    const glm::vec3 axis = t.localRotation * glm::vec3(1.0f, 0.0f, 0.0f);
    // A turned projectile has its x axis pointing left, so x is negated before the angle is taken:
    // an axis of (-0.87, 0.5) reads as a tilt of 30 and is written back as -30.
    const float tilt = std::atan2(axis.y, turned ? -axis.x : axis.x) * kRadToDeg;
    t.localRotation = Transform::Euler(glm::vec3(0.0f, turned ? 180.0f : 0.0f, -tilt));
    Move(dirTemp, kAngledWindow);
}

void BulletPlayer::OnTriggerEntered(Collider& other) {
    GameObject& touched = other.gameObject();
    // A bouncing projectile passes through enemies. For a piercing one, isTrigger limits the enemy
    // explosion to the first enemy of the flight.
    if (OnEnemyLayer(touched) && !canBound && !isTrigger) {
        isTrigger = true;
        if (!boomb) {
            PlaySound(TypeClip::enemyBomb);
            if (const ObjectTemplate* shared = SharedHeroExplosion())
                ObjectPool::Get().Spawn(shared, transform().position());
        } else {
            PlaySound(TypeClip::bigBoom);
            // Placed under the enemy at ground height, whatever the height of the hit.
            const glm::vec3 at(touched.transform().position().x, kBoombY, 0.0f);
            SetDamageSource(ObjectPool::Get().Spawn(boomb, at), characterController);
        }
        if (!canTrigger) {
            Recycle();
            // Recycle has already cleared isTrigger and handed the object back, so the ground
            // handling below must not run for it.
            return;
        }
    }
    if (touched.tag != Config::TAG_LAND) return;
    if (!canBound) {
        if (!boomb && !canTrigger) {
            PlaySound(TypeClip::enemyBomb);
            if (const ObjectTemplate* shared = SharedHeroExplosion())
                ObjectPool::Get().Spawn(shared, transform().position());
        } else if (boomb) {
            ObjectPool::Get().Spawn(boomb, touched.transform().position());
            PlaySound(TypeClip::bigBoom);
        }
        // A piercing projectile outlives the ground as well and ends when a leg finishes outside
        // its window.
        if (!canTrigger) Recycle();
        return;
    }
    // Later ground contacts do nothing, so one flight bounces at most once.
    if (!isGrounded) Bounce();
}

}  // namespace gb
