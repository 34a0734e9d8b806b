/*
 * Ends a projectile by handing it to the object pool, on touching the ground or on request; an
 * already inactive one is left alone.
 */
#include "heroes/BulletControl.h"

#include "core/Config.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"

namespace gb {

void BulletControl::ReturnToPool() {
    GameObject& self = gameObject();
    if (!self.activeSelf()) return;
    ObjectPool::Get().Recycle(&self);
}

void BulletControl::OnTriggerEntered(Collider& other) {
    if (other.gameObject().tag == Config::TAG_LAND) ReturnToPool();
}

}  // namespace gb
