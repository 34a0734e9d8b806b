// The shooter: chases to its range like a melee enemy and fires a bullet at
// each of its attack animation's shot events, either straight along the
// ground or thrown on an arc that lands a little beyond the hero.
#pragma once

#include <cstdint>
#include <string>

#include "enemies/EnemyControl.h"

namespace gb {

class ObjectTemplate;

/// How a shooter's bullet flies.
enum class TypeMoveBullet : int32_t {
    /// Thrown on an arc by its physics body.
    Ballistic = 0,
    /// Moved horizontally by tweens.
    Traight = 1,
};

class EnemyShoot : public EnemyControl {
public:
    /// Launch elevation of an arcing shot, degrees.
    static constexpr float kArcAngle = 40.0f;

    /// Attack animation events that each fire one bullet (`eventAtt2` may be empty).
    std::string eventAtt1;
    std::string eventAtt2;
    /// The bullet (a BulletEnemy); not owned.
    const ObjectTemplate* bullet = nullptr;
    /// Muzzle (the enemy itself when empty).
    Handle<GameObject> posGun;
    /// How far beyond the hero an arcing bullet is aimed, world units.
    float distanceTarget = 2.0f;
    TypeMoveBullet moveBullet = TypeMoveBullet::Ballistic;

    /// Fires one bullet from the muzzle at the hero.
    void Fire();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void State_Event(TrackEntry& trackEntry, const AnimationEvent& e) override;
    void State_Complete(TrackEntry& trackEntry) override;
};

}  // namespace gb
