/*
 * Drives a shooting enemy from its animations: the inherited movement and attack logic runs every
 * update, and the attack animation's events decide when bullets leave. Each matching event calls
 * Fire, which takes a bullet from the pool, makes this enemy its owner and launches it straight or
 * on an arc. When the attack animation completes, the enemy goes back to its normal one and may
 * attack again.
 */
#include "enemies/EnemyShoot.h"

#include <cmath>

#include "combat/DamageControllerBase.h"
#include "core/Config.h"
#include "data/Utils.h"
#include "enemies/BulletEnemy.h"
#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"

namespace gb {

void EnemyShoot::OnStart() {
    EnemyControl::OnStart();
    SetAnimation(aniNormal, true);
}

void EnemyShoot::OnUpdate() { MovementAndAttack(); }

// Events can still arrive while the death animation takes over, so a dead shooter ignores them and
// fires nothing.
void EnemyShoot::State_Event(TrackEntry&, const AnimationEvent& e) {
    if (isDead) return;
    // Both names may be the same event: then it fires twice.
    if (e.name() == eventAtt1) Fire();
    if (!eventAtt2.empty() && e.name() == eventAtt2) Fire();
}

void EnemyShoot::State_Complete(TrackEntry& trackEntry) {
    const std::string& name = trackEntry.animationName();
    if (name == aniAtt && !isDead) {
        SetAnimation(aniNormal, true);
        isAttacking = false;
    } else if (name == aniDie) {
        EnemyDie();
    }
}

void EnemyShoot::Fire() {
    PlayClip(TypeClip::enemyAtkShot);
    GameObject* gun = posGun.Get();
    const glm::vec3 muzzle = gun ? gun->transform().position() : transform().position();
    GameObject* shot = ObjectPool::Get().Spawn(bullet, muzzle);
    if (!shot) return;
    // The owner is set on every shot, because BuildBullet leaves it unset and a pooled bullet may
    // last have belonged to another shooter.
    if (auto* damage = shot->GetComponentInChildren<DamageControllerBase>(true)) damage->characterController = this;
    const float x = transform().position().x;
    const float heroX = HeroX();

    switch (moveBullet) {
        case TypeMoveBullet::Traight: {
            const bool right = x <= heroX;
            shot->transform().localRotation = right ? Config::flipCharacter() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
            if (BulletEnemy* flight = shot->GetComponent<BulletEnemy>()) flight->Move(right ? 1 : -1);
            break;
        }
        case TypeMoveBullet::Ballistic: {
            GameObject* hero = target.Get();
            const glm::vec3 aim = hero ? hero->transform().position() : transform().position();
            // The offset points away from the shooter, past the hero. With distanceTarget 2 and
            // the hero at x = 10, a shooter at 4 gets +2 and one at 15 gets -2.
            const float offset = heroX > x ? distanceTarget : -distanceTarget;
            const glm::vec3 v = Utils::BallisticVel(aim, muzzle, kArcAngle, offset);
            // Out of reach of the arc: the bullet stays as spawned.
            if (std::isnan(v.x) || std::isnan(v.y)) break;
            // A bad bullet template must not take the shooter down with it.
            if (Body* body = shot->GetComponent<Body>())
                body->SetVelocity(glm::vec2(v.x, v.y));
            else
                Log::Warning("EnemyShoot ", gameObject().name, ": arcing bullet ", shot->name, " has no physics body");
            break;
        }
        default:
            break;
    }
}

}  // namespace gb
