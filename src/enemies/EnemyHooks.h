// Where enemies reach into the level runner and the HUD. The level runner
// (the hero of the running level, the coin and item drop, the ground parent
// of leftover blasts) and the HUD's floating damage numbers are built
// elsewhere; the scene assembly points these hooks at them. An unset hook
// means "nobody is listening": enemies then skip that call, so a test or a
// tool can run enemies with nothing else in the scene.
#pragma once

#include <functional>

#include "core/EnumControl.h"

#include <glm/glm.hpp>

namespace gb {

class BaseCharacterController;
class Collider;
class EnemyControl;
class Transform;

struct EnemyHooks {
    /// The hero of the running level (the level runner's `playerControl`).
    static inline std::function<BaseCharacterController*()> currentHero;
    /// The hero's body collider (its `boxCollision`). When unset, the first
    /// solid collider on the hero's object is used.
    static inline std::function<Collider*(BaseCharacterController& hero)> heroBodyCollider;
    /// Throws the enemy's coins and rolls its item drop (`ThrowCoinInMap`).
    static inline std::function<void(EnemyControl& enemy)> throwCoinInMap;
    /// Shows a floating damage number `value` at world `pos` (`EffectLoseHp`).
    static inline std::function<void(float value, glm::vec3 pos)> effectLoseHp;
    /// Parent for objects left on the ground, such as a blast (`parentGround`).
    static inline std::function<Transform*()> parentGround;
    /// A boss's hit points for the HUD's boss bar: on its entrance, on every
    /// hit, and 0 when it is beaten or leaves.
    static inline std::function<void(EnemyType type, float hp, float maxHp)> bossHealth;

    /// Unsets every hook (tests and level teardown).
    static void Reset() {
        currentHero = nullptr;
        heroBodyCollider = nullptr;
        throwCoinInMap = nullptr;
        effectLoseHp = nullptr;
        parentGround = nullptr;
        bossHealth = nullptr;
    }
};

}  // namespace gb
