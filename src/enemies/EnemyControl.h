// The controller every enemy and boss shares. On top of the character base it
// scales the enemy's numbers from its level, pops it in when it is spawned,
// chases and backs off from the hero, attacks on a timer, reacts to the
// hero's hits (blood, hit flash, knock-back, stun, damage numbers), dies
// (sound, layer change, experience and wave notifications) and blinks out,
// throwing its coins, before it goes back to the object pool.
//
// The per-frame step is empty here: each enemy kind decides every frame which
// of the building blocks below to call. Enemies are pooled and reused, so
// everything that matters is reset in Init, OnEnabled and OnDisabled.
//
// Facing: the unrotated drawing faces left; the flip rotation faces right.
// Movement is in the enemy's own axes, so a negative horizontal direction
// always walks it forward, the way it faces.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/EnumControl.h"
#include "enemies/EnemyShader.h"
#include "heroes/BaseCharacterController.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Tween.h"

namespace gb {

class Collider;
class GameObject;
class SkeletonMaterial;

class EnemyControl : public BaseCharacterController {
public:
    /// Physics layer of a living enemy (named "Enemy").
    static constexpr int kLayerAlive = 9;
    /// Physics layer of a dying enemy (named "EnemyDead"). The layer itself
    /// has no collision rules: a dying enemy ignores hits (AttackTrigger) and
    /// the hero's damage path skips its body, so it falls and fades out of
    /// the fight whatever touches it.
    static constexpr int kLayerDead = 19;
    /// Seconds of the pop-in's scale tween.
    static constexpr float kAppearScaleSeconds = 0.5f;
    /// Seconds without gravity at the start of the pop-in.
    static constexpr float kAppearNoGravitySeconds = 0.4f;
    /// Further seconds before the enemy may move.
    static constexpr float kAppearStillSeconds = 0.06f;
    /// Seconds the hit-flash shader stays on after a hit.
    static constexpr float kHitFlashSeconds = 0.2f;
    /// Seconds of each half of a death blink.
    static constexpr float kDieBlinkSeconds = 0.15f;
    /// Blinks of the fade-out (the loop runs while its count is at most 3).
    static constexpr int kDieBlinks = 4;
    /// Linear drag that lets a dead flying enemy drop instead of shooting off.
    static constexpr float kDeadFlyerDrag = 25.0f;
    /// Linear drag of a living flying enemy. Nothing pulls a flier back, so
    /// without it one push-back sends it drifting off for good, out of reach
    /// of the hero, and its wave can never be cleared.
    static constexpr float kFlyerDrag = 6.0f;
    /// A living flier is drawn back to its flying height (ofssetY) at this
    /// many world units per second per unit away: the bodies it brushes
    /// past would otherwise lift it out of the hero's reach for good.
    static constexpr float kHoverPull = 4.0f;
    /// The fastest it climbs or sinks back, world units per second.
    static constexpr float kHoverSpeed = 2.0f;
    /// Velocity of a knock-down push (x sign follows the push away from the hero).
    static constexpr glm::vec2 kFallPush{2.0f, 1.0f};
    /// Speed factor of chasing and backing off (|x| > 1 plays the run animation).
    static constexpr float kRunValue = -1.2f;
    /// Speed factor of the unused slow approach and step back.
    static constexpr float kWalkValue = -0.5f;
    /// Scale of the blood effect on an ordinary enemy (a boss's is 1).
    static constexpr float kBloodScaleEnemy = 0.5f;
    /// Fewest and most coins an enemy throws; together they are worth
    /// kCoinValueTotal / count each, in integer division.
    static constexpr int kCoinDropMin = 2;
    static constexpr int kCoinDropMax = 4;
    static constexpr int kCoinValueTotal = 5;
    /// Height below which an enemy has left the world: it is counted out as
    /// beaten, so that a wave can always be cleared.
    static constexpr float kFallOutY = -20.0f;

    EnemyType enemyType = static_cast<EnemyType>(0);
    /// Attack and hit points at the level formula's base (template).
    float atkStart = 0.0f;
    float hpStart = 0.0f;
    /// Uniform scale the level runner gives a spawned non-boss enemy.
    float scaleBoss = 1.0f;
    /// No gravity, never knocked back, drops when it dies (template).
    bool isFly = false;
    /// Knocked down since the last Init.
    bool isFall = false;
    /// Bigger blood, no ordinary death sound, not knocked back, keeps its layer.
    bool isBoss = false;
    /// Declared; nothing depends on it.
    bool isSpecial = false;
    /// Knock-down hits put it in the knocked-down state (template).
    bool isCanFall = false;
    /// Backs off when the hero is closer than `offsetXMoveBack` (template).
    bool canMoveBack = false;
    /// Horizontal distance to the hero below which it attacks, world units.
    float offsetXAtt = 1.0f;
    /// Horizontal distance at or below which it may back off, world units.
    float offsetXMoveBack = 0.0f;
    /// World height Init puts it at.
    float ofssetY = 0.0f;
    /// Factor on every movement step.
    float speedBonus = 1.0f;
    /// Added to `attack` in the record of a normal hit.
    float bonusAttack = 0.0f;
    /// Game time of the last attack start (kept across Init).
    float timerAttack = 0.0f;
    /// Least game time between two attack starts, seconds.
    float timeAttack = 1.0f;
    /// The attack hit boxes; entry 0 is switched by the attack animations.
    std::vector<Handle<GameObject>> triggerAtt;
    /// Knock-back strength: x sideways, y upwards, world units per second;
    /// each drawn between half and the full value.
    glm::vec2 throwOut{2.0f, 1.0f};
    /// The knock-back velocity drawn for the current hit.
    glm::vec2 dump_ThrowOut{0.0f, 0.0f};
    /// Entry 0: the hit-flash shader. Entry 1: the normal shader.
    std::array<EnemyShader, 2> shader;
    /// The skeleton's material, which gets the shaders.
    Handle<SkeletonMaterial> mesh;
    /// The enemy's body collider.
    Handle<Collider> boxCollider2D;
    /// The hero's object (its position node); set by Init.
    Handle<GameObject> target;
    /// The hero; set by Init.
    Handle<BaseCharacterController> playerControl;
    std::string aniRun;
    std::string aniWalk;
    std::string aniNormal;
    std::string aniAtt;
    std::string aniDie;
    /// Coins thrown by the fade-out, and the value of each; drawn by Init.
    int coinDrop = 4;
    int valueCoin = 0;
    /// Anchor of damage numbers, blood and the coin throw (the enemy itself when empty).
    Handle<GameObject> posShowLostHp;
    /// Enters by dropping from above (MoveDown).
    bool isMoveUpToDown = false;
    /// Height of that drop, world units.
    float distance = 3.0f;
    /// Speed factor of Move (a chase covers 1.2 × moveSpeed2 × speedBonus
    /// world units per second); also the drop's duration in seconds.
    float moveSpeed2 = 1.0f;
    /// Movement is applied only while set; clear during the pop-in.
    bool canStart = false;
    /// The template's scale and the body's gravity, saved by the pop-in.
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float gravity = 0.0f;

    /// Readies a freshly spawned enemy of `type` at `level`: pop-in, hit
    /// boxes off, coins drawn, numbers from the level formulas, flags
    /// cleared, placed at `ofssetY`, pointed at the hero, idle.
    virtual void Init(int level, EnemyType type);
    /// Turns the requested direction into this frame's displacement.
    virtual void Move();
    /// Faces left (or right) and requests `value` (negative walks forward).
    virtual void RunToTheLeft(float value);
    virtual void RunToTheRight(float value);
    /// Turns away from the hero and walks forward.
    virtual void MoveFarPlayer();
    /// Drops from `distance` above when `isMoveUpToDown`, then lands.
    virtual void MoveDown();
    /// The drop ended on the ground. Most kinds simply fight on from there;
    /// the bomber lights its fuse.
    virtual void OnLanded();
    /// Steps back towards world x = `offsetXAtt`. Unused by the kinds.
    virtual void MoveToPosBack();
    /// Faces the hero and requests `value`. Without `ignoreOffset` it only
    /// acts outside the `offsetXAtt` band around the hero.
    virtual void RunToPlayer(float value, bool ignoreOffset);
    /// A slow approach. Unused by the kinds.
    virtual void MoveToPlayer();
    /// The hit reaction: knock-back, hit points and number, stun, death.
    virtual Routine OnTakeDamage(DamageAttack damageValue);
    /// Chase, back off or attack, from the horizontal distance to the hero.
    virtual void MovementAndAttack();
    /// Faces the hero and starts an attack when the attack timer allows.
    virtual void Attack();

    /// The record of a hit this enemy deals: the base record with
    /// `bonusAttack` as the bonus (the argument is ignored), from this enemy.
    DamageAttack GetDamageAttack(float bonusDamage) override;
    /// Blood and hit flash, then the hit reaction; nothing once dead.
    void TakeDamage(DamageAttack& damageValue) override;

    /// Starts the fade-out (on the game singleton, so disabling the enemy
    /// cannot cut it short): four blinks, coins on the first, back to the pool.
    void EnemyDie();
    /// Blood at `posShowLostHp` and a (re)started hit flash.
    void GetHurtColor();
    /// The hero's attack touched this enemy: draws the knock-back and takes
    /// the hit of the collider's damage controller.
    void AttackTrigger(Collider& other);
    /// Tweens the enemy `distance` down over `moveSpeed2` seconds, then `callback`.
    void MoveDown(float distance, std::function<void()> callback);

    /// World x of the hero (the enemy's own when there is no hero).
    float HeroX() const;
    /// World position of `posShowLostHp` (the enemy's own when it has none).
    glm::vec3 LostHpPosition() const;
    /// Switches the attack hit box `index` on or off (missing entries are skipped).
    void SetTriggerAtt(size_t index, bool on);
    /// Switches every attack hit box off.
    void SwitchOffTriggers();
    /// True from the hit that killed it until it is reused.
    bool dead() const { return isDead; }
    /// True while it drops from above.
    bool dropping() const { return dropping_; }
    /// Tells the hero (LevelUp, when `payExp`) and the level runner
    /// (SpawnWave) that this enemy is gone. Only the first call of a life
    /// posts anything, so no path can count one enemy twice.
    void PostGone(bool payExp);

protected:
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnUpdate() override {}
    void OnLateUpdate() override;
    /// A living flier holds its height.
    void OnPhysicsStep() override;
    void OnContactEntered(Collider& other) override;
    void State_Complete(TrackEntry&) override {}
    void OnTriggerEntered(Collider& other) override;

    /// The pop-in: no movement and no gravity for a moment while it grows in.
    Routine Appear();
    /// Hit-flash shader on, then the normal shader after kHitFlashSeconds.
    Routine AnimateColorHit();
    /// Blinks out and returns the enemy to the pool; see EnemyDie.
    Routine AnimateColorDie(float time);

    /// Gives the skeleton's material the shader of `index` (0 flash, 1 normal).
    void SetShader(int index);
    /// The skeleton's tint (the blink sets alpha 0 and 1).
    void SetTint(const Color& color);
    /// Plays a clip at volume 1 when the sound manager exists.
    static void PlayClip(TypeClip clip);
    /// Kills the drop tween, if one runs.
    void StopDrop();
    /// Ends a running drop where the enemy is and lets its kind react.
    void Land();
    /// Below kFallOutY: counted out like a kill and returned to the pool.
    void FellOutOfWorld();

private:
    RoutineId colorHit_ = 0;
    Tween drop_;
    Tween appearScale_;
    /// Counts this object's spawns, so that a fade-out left over from an
    /// earlier life never recycles the enemy it has become since.
    uint32_t life_ = 0;
    bool dropping_ = false;
    /// A flier between its Init and its death.
    bool hovering_ = false;
    /// SpawnWave was posted in this life.
    bool gone_ = false;
};

}  // namespace gb
