/*
 * Flight is a chain of linear tweens: as each step completes, its callback checks the bullet
 * against the camera and either starts the next step or recycles the bullet. Contacts arrive
 * separately and can end the flight in mid-step. Recycling and disabling both kill the tween, so
 * no callback restarts a pooled bullet.
 */
#include "enemies/BulletEnemy.h"

#include <cmath>

#include "core/Config.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/TweenManager.h"
#include "world/SoundManager.h"

namespace gb {

void BulletEnemy::Move(int sign) {
    const float s = sign >= 0 ? 1.0f : -1.0f;
    // The band is tested only between steps: with a distance of 3 and a still camera at the
    // starting x, the bullet passes 3, 6 and 9 and is recycled at 12.
    flight_ = Tween::MoveBy(&gameObject(), glm::vec3(distance * s, 0.0f, 0.0f), timeMove)
                  .SetEase(Ease::Linear)
                  .OnComplete([this, sign] {
                      const Camera* camera = Camera::Main();
                      // Without a camera there is no band to stay in.
                      if (camera && std::abs(transform().position().x - camera->Center().x) <= kStraightCameraBand)
                          Move(sign);
                      else
                          Recycle();
                  });
}

void BulletEnemy::Move(int sign, glm::vec2 dir) {
    aimedSign_ = sign;
    aimedDir_ = dir;
    const glm::vec3 step(dir.x * static_cast<float>(sign), dir.y, 0.0f);
    // Turns speed into the step's duration: dir (3, 4) is 5 units long, so a timeMove of 2 gives
    // 2.5 seconds. Zero or negative speed gives 0 instead of a division by zero.
    const float seconds = timeMove > 0.0f ? glm::length(dir) / timeMove : 0.0f;
    flight_ = Tween::MoveBy(&gameObject(), step, seconds)
                  .SetEase(Ease::Linear)
                  .OnComplete([this] {
                      const Camera* camera = Camera::Main();
                      if (camera && std::abs(transform().position().y - camera->Center().y) <= kAimedCameraBand)
                          Move(aimedSign_, aimedDir_);
                      else
                          Recycle();
                  });
}

void BulletEnemy::Recycle() {
    GameObject& self = gameObject();
    // A second call finds the bullet inactive, so it is neither pooled twice nor leaves two
    // effects.
    if (!self.activeSelf()) return;
    TweenManager::Get().KillAll(&self);
    flight_ = Tween();
    if (usingEffect && effect) ObjectPool::Get().Spawn(effect, transform().position());
    ObjectPool::Get().Recycle(&self);
}

void BulletEnemy::OnTriggerEntered(Collider& other) {
    BulletControl::OnTriggerEntered(other);
    // The base handler may already have ended the bullet on this contact.
    if (!gameObject().activeSelf()) return;
    if (other.gameObject().tag == Config::TAG_PLAYER) {
        if (SoundManager::Ins) SoundManager::Ins->PlayClipSingle(typeClip, 1.0f);
        Recycle();
    }
}

void BulletEnemy::OnDisabled() {
    flight_.Kill();
    flight_ = Tween();
}

}  // namespace gb
