/*
 * Keeps a fighting character's hit points, facing, skin and animation, and turns its combat fields
 * into damage records. GetDamageAttack builds the attacker's record, critical roll included; the
 * target's TakeDamage then applies the multiplier and subtracts the result. A hook installed at
 * start-up lets combat code get a record from a character handle alone. Skeleton callbacks capture
 * the character, so their ids are collected in listeners_ and removed on destruction.
 */
#include "heroes/BaseCharacterController.h"

#include <cmath>

#include "combat/CombatHooks.h"
#include "core/Config.h"
#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Random.h"
#include "platform/animation/Skeleton.h"

namespace gb {

namespace {

// The hit components of combat/ read their attacker's record through this.
std::optional<DamageAttack> AttackRecordOf(const Handle<BaseCharacterController>& attacker) {
    BaseCharacterController* character = attacker.Get();
    if (!character) return std::nullopt;
    // Each read builds a new record, so two reads of one attacker can differ in their critical
    // roll.
    return character->GetDamageAttack(0.0f);
}

// The comma expression installs the hook as a side effect of initializing this constant, so no
// start-up call is needed.
[[maybe_unused]] const bool kAttackRecordHooked = (CombatHooks::attackRecord = &AttackRecordOf, true);

}  // namespace

void BaseCharacterController::OnEnabled() {
    isFlipChar = false;
    currentHP = hp;
}

void BaseCharacterController::OnStart() {
    rib = GetComponent<Body>();
    SkeletonAnimation* skeleton = ani.Get();
    if (!skeleton || !skeleton->state()) return;
    // Dropping earlier subscriptions first keeps a repeated start from delivering each event
    // twice.
    RemoveListeners();
    listenedAni_ = skeleton;
    AnimationState& state = *skeleton->state();
    listeners_.push_back(state.AddCompleteListener([this](TrackEntry& entry) { State_Complete(entry); }));
    listeners_.push_back(state.AddEventListener(
        [this](TrackEntry& entry, const AnimationEvent& e) { State_Event(entry, e); }));
}

void BaseCharacterController::OnDestroyed() { RemoveListeners(); }

AnimationListenerId BaseCharacterController::AddStartListener(AnimationState::EntryListener listener) {
    SkeletonAnimation* skeleton = ani.Get();
    if (!skeleton || !skeleton->state()) return 0;
    // Ids belong to the animation state that issued them, so the list must not mix two skeletons;
    // a changed skeleton empties it first.
    if (!(listenedAni_ == skeleton)) {
        RemoveListeners();
        listenedAni_ = skeleton;
    }
    AnimationListenerId id = skeleton->state()->AddStartListener(std::move(listener));
    listeners_.push_back(id);
    return id;
}

void BaseCharacterController::RemoveListeners() {
    // The skeleton can outlive this component (it sits on a child), so it
    // must not keep calling into a destroyed character.
    if (SkeletonAnimation* skeleton = listenedAni_.Get())
        if (AnimationState* state = skeleton->state())
            for (AnimationListenerId id : listeners_) state->RemoveListener(id);
    listeners_.clear();
    listenedAni_.Reset();
}

void BaseCharacterController::State_Event(TrackEntry&, const AnimationEvent&) {}

void BaseCharacterController::State_Complete(TrackEntry&) {}

void BaseCharacterController::MoveHorizontal(float x) {
    MoveDir = glm::vec2(x, 0.0f);
    speed = x;
}

void BaseCharacterController::FlipCharacter(bool isFlip) {
    if (isFlip == isFlipChar) return;
    isFlipChar = isFlip;
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    transform().localRotation = isFlip ? Config::flipCharacter() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

DamageAttack BaseCharacterController::GetDamageAttack(float bonusDamage) {
    DamageAttack record;
    record.isSkill = isSkill;
    if (isSkill) {
        record.damage = attackMagic;
        record.isFall = isDamageFall;
    } else {
        record.damage = attack + bonusDamage;
    }
    record.isShock = isShock;
    record.timeShock = timeShock;
    SetCritDamage(record);
    return record;
}

void BaseCharacterController::SetCritDamage(DamageAttack& attackValue) {
    const float r = Random::Get().Value();
    if (critRate > r && !isSkill) {
        attackValue.crit = crit();
        attackValue.isCrit = true;
    } else {
        attackValue.isCrit = false;
    }
}

void BaseCharacterController::TakeDamage(DamageAttack& damageValue) {
    // The product is written back, so a record should be applied once: 15 damage with multiplier
    // 12 becomes 180, and a second pass would make it 2160.
    if (damageValue.isCrit) damageValue.damage *= damageValue.crit;
    if (currentHP - damageValue.damage <= 0.0f) {
        currentHP = 0.0f;
        isDead = true;
    } else {
        currentHP -= damageValue.damage;
    }
}

float BaseCharacterController::GetPercentHp() const {
    if (hp <= 0.0f) return 0.0f;
    // Rounding up keeps a sliver of health visible: 1 of 300 points is 0.33 percent, which becomes
    // 0.01 instead of 0.
    return std::ceil(currentHP / hp * 100.0f) / 100.0f;
}

void BaseCharacterController::SetAnimation(const std::string& nameAni, bool loop) {
    SkeletonAnimation* skeleton = ani.Get();
    if (nameAni.empty() || !skeleton || nameAni == currentAnimation) return;
    if (typeCharacter == TypeCharacter::Actor) skeleton->ClearTracks();
    skeleton->SetAnimation(0, nameAni, loop);
    currentAnimation = nameAni;
}

void BaseCharacterController::SetAnimation(const std::string& nameAni) {
    SkeletonAnimation* skeleton = ani.Get();
    if (nameAni.empty() || !skeleton) return;
    if (typeCharacter == TypeCharacter::Actor) skeleton->ClearTracks();
    skeleton->SetAnimation(0, nameAni, false);
    // Recorded here too, so the looping overload ignores a request for this same name until
    // another animation is set.
    currentAnimation = nameAni;
}

void BaseCharacterController::SetSkin(const std::string& skin) {
    SkeletonAnimation* skeleton = ani.Get();
    if (skin.empty() || !skeleton || skin == currentSkin) return;
    // SkeletonAnimation::SetSkin also puts the slots back to the setup pose.
    if (!skeleton->SetSkin(skin)) return;
    // Stored only after success, so a skin the skeleton did not accept can be requested again.
    currentSkin = skin;
}

}  // namespace gb
