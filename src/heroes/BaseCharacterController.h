// The common base of every fighting character, hero and enemy alike: combat
// numbers and state flags, the skeleton it drives, facing, the damage record
// it deals and how a received record costs hit points. Movement, hurting and
// dying are the subclasses' business; the hooks below say when they run.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "combat/DamageAttack.h"
#include "core/EnumControl.h"
#include "platform/animation/AnimationState.h"
#include "platform/scene/Component.h"
#include "platform/animation/SkeletonAnimation.h"

namespace gb {

class Body;

class BaseCharacterController : public Behaviour {
public:
    /// Which side the character is on (object template).
    TypeCharacter typeCharacter = TypeCharacter::Actor;
    /// Being-hurt guard; subclasses clear it on enable and test it.
    bool isDamage = false;
    /// Set when a hit brings hit points to 0; subclasses clear it.
    bool isDead = false;
    /// Turned by the flip rotation (the hero then faces left).
    bool isFlipChar = false;
    bool isAttacking = false;
    /// Performing a skill: hits deal `attackMagic`, never crit.
    bool isSkill = false;
    /// Skill hits knock the target down.
    bool isDamageFall = false;
    /// Hits stun the target for `timeShock` seconds.
    bool isShock = false;
    float timeShock = 0.0f;
    /// Maximum hit points.
    float hp = 0.0f;
    /// Hero: experience held. Enemy: experience granted on death.
    float exp = 0.0f;
    /// Hit points left, 0 to `hp`.
    float currentHP = 0.0f;
    /// Damage of the current normal hit; doubles as the critical multiplier.
    float attack = 0.0f;
    /// Chance of a critical normal hit, 0 to 1 (above 1 always crits).
    float critRate = 0.0f;
    /// Damage of the current skill.
    float attackMagic = 0.0f;
    /// Base movement speed (object template).
    float moveSpeed = 0.0f;
    /// Percentage the subclasses use to derive a working speed.
    int decreaseSpeed = 20;
    /// The last value passed to MoveHorizontal.
    float speed = 0.0f;
    bool isCanHurt = false;
    /// Requested direction; the subclass's movement step scales it.
    glm::vec2 MoveDir{0.0f, 0.0f};
    /// The character's skeleton; subclasses look it up before OnStart's base step.
    Handle<SkeletonAnimation> ani;
    /// The character's physics body (looked up before the first frame; may be null).
    Body* rib = nullptr;
    /// Animation last started on track 0 through this class.
    std::string currentAnimation;
    /// Skin last applied through SetSkin.
    std::string currentSkin;

    /// The critical multiplier: the attack value itself.
    float crit() const { return attack; }

    /// Stores the requested direction: −1 left, 0 stop, +1 right.
    virtual void MoveHorizontal(float x);
    /// Turns to face left (true) or right (false); writes the rotation only
    /// when the facing changes.
    virtual void FlipCharacter(bool isFlip);
    /// A new record of the hit this character deals now (normal hit with
    /// `bonusDamage` added, or skill damage), with its critical roll.
    virtual DamageAttack GetDamageAttack(float bonusDamage);
    /// Applies a received record: multiplies a critical one (writing the
    /// result back into it), then loses hit points, clamping at 0 and dying
    /// there. Tests no flags; overrides do that first.
    virtual void TakeDamage(DamageAttack& damageValue);
    /// Starts `nameAni` on track 0 unless it is empty or already current.
    /// A hero clears every track first; an enemy keeps its other tracks.
    virtual void SetAnimation(const std::string& nameAni, bool loop);
    /// Starts `nameAni` once from its beginning, even when it is current.
    virtual void SetAnimation(const std::string& nameAni);
    /// Applies the named skin and resets the slots, unless it is current.
    virtual void SetSkin(const std::string& skin);

    /// Health fraction rounded up to a whole percent (0.01 to 1; 0 when dead).
    float GetPercentHp() const;

protected:
    /// Flip flag cleared (the rotation stays) and full hit points.
    void OnEnabled() override;
    /// Finds the body and subscribes State_Event and State_Complete to the
    /// skeleton; `ani` must be set by then.
    void OnStart() override;
    void OnDestroyed() override;
    /// A named event of an animation on the skeleton. Does nothing here.
    virtual void State_Event(TrackEntry& trackEntry, const AnimationEvent& e);
    /// An animation on the skeleton finished a play-through. Does nothing here.
    virtual void State_Complete(TrackEntry& trackEntry);
    /// Once per frame. Does nothing here.
    void OnUpdate() override {}

    /// Rolls the critical hit of a normal hit into `attackValue`.
    void SetCritDamage(DamageAttack& attackValue);

    /// Subscribes `listener` to the skeleton; removed again when this
    /// character is destroyed. Returns 0 without a skeleton.
    AnimationListenerId AddStartListener(AnimationState::EntryListener listener);

private:
    void RemoveListeners();

    std::vector<AnimationListenerId> listeners_;
    Handle<SkeletonAnimation> listenedAni_;
};

}  // namespace gb
