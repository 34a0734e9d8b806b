/*
 * Drives the fight that the bosses share, from readying to death. Attack only starts an animation.
 * State_Event and State_Complete then pass what the skeleton reports to the virtual hooks
 * OnBossEvent and OnBossComplete, where the blows land and isAttacking is cleared. Damage flows
 * the other way: OnTakeDamage lowers currentHP, CheckThreshold may set canUsingSkill, and the next
 * Attack reads that flag. attackTemp, taken in Init, is the base from which the strikes set
 * attack. The health bar is a scene root between Init and StowBar, so its place and its lifetime
 * are handled by hand.
 */
#include "enemies/Boss1.h"

#include <algorithm>
#include <any>

#include "combat/DamageControllerBase.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "data/Extension.h"
#include "data/Utils.h"
#include "enemies/BulletEnemy.h"
#include "enemies/EnemyHooks.h"
#include "enemies/SpriteClipping.h"
#include "heroes/EffectSkill.h"
#include "heroes/EffectSkillTrigger.h"
#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/scene/Time.h"
#include "world/CameraControl.h"

namespace gb {

// --- lifecycle -------------------------------------------------------------

void Boss1::Init(int level, EnemyType type) {
    EnemyControl::Init(level, type);
    // Taken after the base Init, so it keeps the attack value this appearance starts with. Strikes
    // work from this copy, so factors do not compound: a base of 10 raised by 3 gives 30, never
    // 90.
    attackTemp = attack;
    if (SpriteClipping* fill = barHeal.Get()) fill->clip = 1.0f;
    if (GameObject* bar = parentHeal.Get()) {
        Transform& t = bar->transform();
        // The place is recorded only while the bar is still a child. If Init runs again with the
        // bar already out, its values are relative to the scene and would spoil the place StowBar
        // restores.
        if (t.parent() == &transform()) {
            barLocalPosition_ = t.localPosition;
            barLocalScale_ = t.localScale;
            barPlaceKnown_ = true;
        }
        // Out of the boss so that it neither turns nor grows with it.
        const glm::vec3 scale = t.localScale;
        t.SetParent(nullptr, true);
        t.localScale = scale;
        t.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        bar->SetActive(true);
    }
    currentIndexRatio = 0;
    if (EnemyHooks::bossHealth) EnemyHooks::bossHealth(enemyType, currentHP, hp);
    PlayClip(TypeClip::bossApear);
}

// Once detached, the bar no longer inherits the boss's movement, so it is put on the anchor at
// every update. Without an anchor it stays where it was.
void Boss1::OnUpdate() {
    if (GameObject* bar = parentHeal.Get())
        if (GameObject* anchor = posHeal.Get()) bar->transform().SetPosition(anchor->transform().position());
    EnemyCloseFight::OnUpdate();
}

// The boss object can be used again, so the fight state is cleared here. The index and the isCall
// marks must be reset together: CheckThreshold stops at a threshold still marked, which would
// block the ones behind it too.
void Boss1::OnDisabled() {
    EnemyControl::OnDisabled();
    currentIndexRatio = 0;
    canUsingSkill = false;
    for (RatioSkill& threshold : listRatioSkill) threshold.isCall = false;
    if (EnemyHooks::bossHealth) EnemyHooks::bossHealth(enemyType, 0.0f, hp);
    StowBar();
}

void Boss1::OnDestroyed() {
    // A bar hung out over the boss is a scene root of its own and would
    // outlive the boss.
    if (GameObject* bar = parentHeal.Get())
        if (bar->transform().parent() != &transform()) bar->scene().Destroy(bar);
    EnemyCloseFight::OnDestroyed();
}

// Runs at zero health and again when the boss is disabled. The second run finds the bar already
// under the boss and changes nothing but its active flag, so the order of the two does not matter.
void Boss1::StowBar() {
    GameObject* bar = parentHeal.Get();
    if (!bar) return;
    bar->SetActive(false);
    Transform& t = bar->transform();
    if (t.parent() == &transform()) return;
    t.SetParent(&transform(), false);
    if (barPlaceKnown_) {
        t.localPosition = barLocalPosition_;
        t.localScale = barLocalScale_;
    }
    t.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// With 25 of 100 hit points left the clip is 0.25. A maximum of 0 gives an empty bar instead of a
// division by zero.
void Boss1::UpdateBarHeal() {
    if (SpriteClipping* fill = barHeal.Get()) fill->clip = hp > 0.0f ? currentHP / hp : 0.0f;
    if (EnemyHooks::bossHealth) EnemyHooks::bossHealth(enemyType, std::max(0.0f, currentHP), hp);
    if (currentHP <= 0.0f) StowBar();
}

// --- attacking -------------------------------------------------------------

void Boss1::Attack() {
    // The argument is true when the hero is to the right of the boss or level with it.
    FlipCharacter(!(transform().position().x > HeroX()));
    if (Time::GameTime() >= timerAttack + timeAttack) {
        timerAttack = Time::GameTime();
        // The flag stays set until the special attack's animation completes, so a special cut
        // short is tried again at the next attack.
        if (canUsingSkill)
            PlayOnSkeleton(aniSkill1);
        else
            SetAnimation(aniAtt);
        isAttacking = true;
    } else {
        SetAnimation(aniNormal, true);
    }
}

void Boss1::State_Event(TrackEntry& trackEntry, const AnimationEvent& e) {
    if (isDead) return;
    OnBossEvent(e.name(), trackEntry.animationName());
}

void Boss1::State_Complete(TrackEntry& trackEntry) {
    const std::string& name = trackEntry.animationName();
    // Tested before isDead, because the death animation completes on a boss that is already dead.
    // With the tests swapped, EnemyDie would not be reached from here.
    if (name == aniDie) {
        EnemyDie();
        return;
    }
    if (isDead) return;
    OnBossComplete(name);
}

void Boss1::OnBossEvent(const std::string& name, const std::string& playing) {
    // Both attacks use the same event name, so the playing animation decides which strike is
    // meant.
    if (name == eventAtt1 && playing == aniAtt) {
        // Undoes the raised value that an earlier special attack left behind.
        attack = attackTemp;
        SetTriggerAtt(0, true);
        PlayClip(TypeClip::boss1Atk);
    } else if (name == eventAtt1 && playing == aniSkill1) {
        PlayClip(TypeClip::boss1Skill);
        GameObject* effect = SpawnEffect(CallSkillPosition());
        if (!effect) return;
        auto* shockwave = effect->GetComponent<EffectSkillTrigger>();
        // The shockwave's boxes always strike for this boss (a pooled wave
        // may last have struck for another), but only the first special
        // attack of this boss object raises its attack.
        if (!isSetDamage) {
            isSetDamage = true;
            attack = attackTemp * kSkillAttackFactor;
        }
        // Done before the wave is started, so that its boxes already have their owner when they
        // open.
        BindDamage(*effect);
        Shake(kShakeHeavy);
        if (shockwave) shockwave->Spawn();
    } else if (name == eventAtt2) {
        SetTriggerAtt(0, false);
    }
}

void Boss1::OnBossComplete(const std::string& name) {
    if (name == aniAtt) {
        ReturnToIdle();
        isAttacking = false;
    } else if (name == aniSkill1) {
        ReturnToIdle();
        isAttacking = false;
        canUsingSkill = false;
    }
}

// --- being hit -------------------------------------------------------------

Routine Boss1::OnTakeDamage(DamageAttack damageValue) {
    // A hit that cannot hurt skips the health part but can still stun below.
    if (damageValue.canHurt) {
        // A boss always loses the plain damage: the critical flag is not applied.
        currentHP -= damageValue.damage;
        if (currentHP <= 0.0f) {
            currentHP = 0.0f;
            isDead = true;
        }
        CheckThreshold();
        if (damageValue.damage > 0.0f) {
            UpdateBarHeal();
            if (EnemyHooks::effectLoseHp) EnemyHooks::effectLoseHp(damageValue.damage, LostHpPosition());
        }
    }
    if (isDead) {
        Die();
        co_return;
    }
    if (damageValue.isShock && !isShock) Stun(damageValue.timeShock);
    co_await NextFrame{};
}

// The index only moves forward, so the list has to run from the highest ratio to the lowest. With
// 0.7 and 0.4 of 100 hit points, a hit from 80 down to 30 fires 0.7, and the next hurting hit
// fires 0.4. An index equal to the list's size means that all are spent.
void Boss1::CheckThreshold() {
    if (currentIndexRatio < 0 || currentIndexRatio >= static_cast<int32_t>(listRatioSkill.size())) return;
    RatioSkill& next = listRatioSkill[static_cast<size_t>(currentIndexRatio)];
    if (next.isCall || !next.Reached(currentHP, hp)) return;
    next.isCall = true;
    ++currentIndexRatio;
    canUsingSkill = true;
}

void Boss1::Die() {
    StopDrop();
    PlayClip(TypeClip::bossDie);
    if (GameManager::Ins)
        if (TimerManager* timer = GameManager::Ins->timerManager.Get()) timer->DoSlowmotion(kDeathSlowmotionSeconds);
    Body* body = rib ? rib : GetComponent<Body>();
    // A flyer is given gravity so that its body drops to the ground, with damping to slow the
    // fall.
    if (isFly && body) {
        body->SetGravityScale(1.0f);
        body->SetLinearDamping(kDeadFlyerDrag);
    }
    // The end of this animation is what leads State_Complete to EnemyDie.
    SetAnimation(aniDie);
    // A hit box may be open at this moment, and its closing event would be ignored now that isDead
    // is set.
    SwitchOffTriggers();
    // The first payout; the fade-out pays a second time.
    if (EnemyHooks::throwCoinInMap) EnemyHooks::throwCoinInMap(*this);
    PostGone(true);
}

// A time scale of 0 holds the animation, and with it the events and the completion that the attack
// depends on. The caller checks isShock, so a second shock during a stun neither restarts nor
// lengthens it.
void Boss1::Stun(float seconds) {
    isShock = true;
    if (SkeletonAnimation* skeleton = ani.Get())
        if (AnimationState* state = skeleton->state()) state->timeScale = 0.0f;
    Extension::StartDelayMethod(this, seconds, [this] {
        if (SkeletonAnimation* skeleton = ani.Get())
            if (AnimationState* state = skeleton->state()) state->timeScale = 1.0f;
        isShock = false;
    });
}

// --- helpers ---------------------------------------------------------------

void Boss1::PlayOnSkeleton(const std::string& name) {
    // Leaves currentAnimation untouched, so it can still name idle while another animation plays.
    // ReturnToIdle deals with that case.
    if (SkeletonAnimation* skeleton = ani.Get(); skeleton && !name.empty()) skeleton->SetAnimation(0, name, false);
}

void Boss1::ReturnToIdle() {
    SkeletonAnimation* skeleton = ani.Get();
    if (currentAnimation == aniNormal && skeleton)
        skeleton->SetAnimation(0, aniNormal, true);
    else
        SetAnimation(aniNormal, true);
}

void Boss1::Shake(int index) {
    if (!GameManager::Ins) return;
    if (CameraControl* camera = GameManager::Ins->cameraControl.Get()) camera->Shake(index);
}

GameObject* Boss1::SpawnEffect(glm::vec3 at) {
    if (!effectSkill) {
        Log::Warning(gameObject().name, ": no skill effect template to spawn");
        return nullptr;
    }
    return ObjectPool::Get().Spawn(effectSkill, at, transform().localRotation);
}

// Needed after every spawn, since a pooled object may still point at the character that used it
// last. The walk goes down through the children because hit boxes can sit on objects of their own.
void Boss1::BindDamage(GameObject& object) {
    for (const auto& component : object.components())
        if (auto* controller = dynamic_cast<DamageControllerBase*>(component.get()))
            controller->characterController = this;
    for (Transform* child : object.transform().children()) BindDamage(child->gameObject());
}

void Boss1::FireAimedShot(const ObjectTemplate* bullet, glm::vec3 offsetTarget) {
    attack = attackTemp;
    if (!bullet) {
        Log::Warning(gameObject().name, ": no bullet template to fire");
        return;
    }
    const glm::vec3 muzzle = CallSkillPosition();
    GameObject* shot = ObjectPool::Get().Spawn(bullet, muzzle);
    if (!shot) return;
    BindDamage(*shot);
    const GameObject* hero = target.Get();
    // Without a hero the shot is aimed at the boss's own position plus the offset.
    const glm::vec3 aim = (hero ? hero->transform().position() : transform().position()) + offsetTarget;
    // Not normalised: from a muzzle at (1, 1) to a hero at (5, 0) with offset (0, 0.8) it is (4,
    // -0.2), so its length is the distance to the aim point.
    const glm::vec2 dir(aim.x - muzzle.x, aim.y - muzzle.y);
    const float angle = Utils::angleTwoVector(glm::vec2(aim), glm::vec2(muzzle));
    shot->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
    if (BulletEnemy* flight = shot->GetComponent<BulletEnemy>()) flight->Move(1, dir);
}

}  // namespace gb
