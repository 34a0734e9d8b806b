/*
 * Builds and runs a target that takes hits, shows their effects and recovers by itself. A trigger
 * contact becomes a damage record that goes to TakeDamage, which pushes the body, applies the
 * damage, updates the counters and starts the Flash, Stun and LieDown routines. Each routine keeps
 * its id in a field and zeroes it on finishing, so a non-zero id marks one that can be stopped.
 * isDead, isShock and lying_ decide which reactions a further hit may cause, while AppendGeometry
 * reads the stun state and the age of the last critical hit to draw the marks over the rig.
 */
#include "enemies/TrainingDummy.h"

#include <cmath>

#include "combat/DamageControllerBase.h"
#include "core/Config.h"
#include "core/GameManager.h"
#include "enemies/EnemyHooks.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/Layers.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonData.h"
#include "platform/render/Text.h"
#include "platform/scene/Time.h"

namespace gb {

namespace {

constexpr const char* kSkeleton = "training_dummy";
// Body: a post-and-sack box standing on its foot (world units).
constexpr glm::vec2 kBodySize{0.8f, 2.0f};
constexpr float kBodyMass = 20.0f;
constexpr float kBodyDrag = 6.0f;
// The red flash of a hit (seconds) and its tint.
constexpr float kFlashSeconds = 0.2f;
constexpr Color kFlashTint(1.0f, 0.45f, 0.45f, 1.0f);
// The "CRIT" mark: how long it shows (seconds), where and how big (world units).
constexpr float kCritMarkSeconds = 0.7f;
constexpr float kCritMarkHeight = 2.9f;
constexpr float kCritMarkSize = 0.42f;
constexpr Color kCritMarkColor(1.0f, 0.85f, 0.2f, 1.0f);
// Stun stars circling over the head: count, orbit (world units), turn speed (degrees/s).
constexpr int kStarCount = 3;
constexpr float kStarHeight = 2.45f;
constexpr glm::vec2 kStarOrbit{0.42f, 0.12f};
constexpr float kStarRadius = 0.09f;
constexpr float kStarSpin = 240.0f;
constexpr Color kStarColor(1.0f, 0.9f, 0.3f, 1.0f);
constexpr Color kStarEdge(0.35f, 0.2f, 0.05f, 1.0f);
constexpr int kSortingOrder = 300;  // above the rig, below damage numbers

void SetTint(SkeletonAnimation* ani, const Color& color) {
    if (ani)
        if (Skeleton* skeleton = ani->skeleton()) skeleton->color = color;
}

}  // namespace

// Registers a factory that assembles the dummy: tagged root, body, box, then an "art" child
// holding the rig. The rig sits on a child, which is why OnStart searches the children for it. If
// the skeleton data is missing the object is still built, so code using ani has to cope with null.
const ObjectTemplate* TrainingDummy::RegisterTemplate() {
    return ObjectTemplate::Register(kTemplateName, [](Scene& scene) -> GameObject* {
        GameObject* root = ObjectTemplate::CreateRoot(scene, kTemplateName);
        root->tag = Config::TAG_ENEMY;
        root->layer = Layers::NameToLayer("Enemy");
        BodyDef body;
        body.fixedRotation = true;
        body.mass = kBodyMass;
        body.linearDamping = kBodyDrag;
        root->AddComponent<Body>(body);
        BoxColliderDef box;
        box.size = kBodySize;
        // Half the height lifts the box so that its bottom rests on the origin: with a height of
        // 2.0 the offset is 1.0 and the box spans 0 to 2.
        box.offset = {0.0f, kBodySize.y * 0.5f};
        root->AddComponent<BoxCollider>(box);
        GameObject* art = scene.CreateObject("art", &root->transform());
        if (auto data = SkeletonData::Get(kSkeleton)) art->AddComponent<SkeletonAnimation>(data);
        else Log::Error("TrainingDummy: skeleton ", kSkeleton, " missing; the dummy is invisible");
        auto* dummy = root->AddComponent<TrainingDummy>();
        dummy->typeCharacter = TypeCharacter::Enemy;
        return root;
    });
}

void TrainingDummy::SetFullHealth(float value) {
    fullHealth = value;
    // Zero or a negative value falls back to the level formula, the same rule OnEnabled uses.
    hp = fullHealth > 0.0f ? fullHealth : GameManager::GetHp(level, hpStart);
    currentHP = hp;
}

void TrainingDummy::OnEnabled() {
    // Set before the base OnEnabled runs, so that whatever it does with hp sees the current value.
    hp = fullHealth > 0.0f ? fullHealth : GameManager::GetHp(level, hpStart);
    BaseCharacterController::OnEnabled();
    isDead = false;
    isShock = false;
    lying_ = false;
    SetDrawLayer(RenderLayer::World);
    SetSortingOrder(kSortingOrder);
    SetDrawing(true);
}

void TrainingDummy::OnDisabled() {
    SetDrawing(false);
    flash_ = lie_ = stun_ = 0;
    // A stun sets the time scale to 0; restoring it here keeps a dummy disabled mid-stun from
    // coming back frozen.
    if (SkeletonAnimation* skeleton = ani.Get()) skeleton->state()->timeScale = 1.0f;
}

void TrainingDummy::OnStart() {
    ani = gameObject().GetComponentInChildren<SkeletonAnimation>();
    BaseCharacterController::OnStart();
    // Only the first start position is kept, since pushes move the dummy and StandUp must return
    // it to its original place.
    if (!homeSet_) {
        home_ = transform().position();
        homeSet_ = true;
    }
    SetAnimation(aniNormal, true);
}

void TrainingDummy::OnUpdate() {
    critMarkAge_ += Time::DeltaTime();
    // At 240 degrees per second a star circles in 1.5 seconds; the remainder keeps the angle below
    // 360, so it doesn't lose precision as time passes.
    starAngle_ = std::fmod(starAngle_ + kStarSpin * Time::DeltaTime(), 360.0f);
}

void TrainingDummy::OnTriggerEntered(Collider& other) {
    if (isDead || other.gameObject().tag != Config::TAG_PLAYER_ATT) return;
    DamageControllerBase* hit = other.gameObject().GetComponent<DamageControllerBase>();
    if (!hit) return;
    // TakeDamage needs a record it can modify, so the hit is held in a local variable first.
    DamageAttack record = hit->GetDamage();
    TakeDamage(record);
}

void TrainingDummy::TakeDamage(DamageAttack& damageValue) {
    if (isDead) return;
    const BaseCharacterController* attacker = damageValue.characterController.Get();
    PushAwayFrom(attacker);
    // The earlier flash must be stopped, or its ending would cut the new one short: with hits at 0
    // and 0.15 seconds, the tint would clear at 0.2 instead of 0.35.
    if (flash_ != 0) StopRoutine(flash_);
    flash_ = StartRoutine(Flash());

    if (damageValue.canHurt) {
        BaseCharacterController::TakeDamage(damageValue);
        ++hitsTaken;
        // Read after the base call, which receives the record by reference and may change its
        // damage.
        damageTaken += damageValue.damage;
        if (damageValue.isCrit) {
            ++criticalHits;
            critMarkAge_ = 0.0f;
        }
        if (damageValue.damage > 0.0f && EnemyHooks::effectLoseHp)
            EnemyHooks::effectLoseHp(damageValue.damage, transform().position() + glm::vec3(0.0f, hitTextHeight, 0.0f));
    }

    // isDead was false on entry, so this branch runs once per defeat, for the hit that caused it.
    if (isDead) {
        ++timesBeaten;
        Log::Debug("Training dummy at x = ", transform().position().x, " beaten at ", Time::GameTime(), " s");
        if (stun_ != 0) StopRoutine(stun_);
        stun_ = 0;
        isShock = false;
        // The stopped Stun routine can no longer restore the time scale, and at 0 the fall would
        // stay frozen on its first pose.
        if (SkeletonAnimation* skeleton = ani.Get()) skeleton->state()->timeScale = 1.0f;
        // Homing shots and area hits look for living enemies on their layer.
        gameObject().layer = Layers::NameToLayer("EnemyDead");
        // A knock-down may already be running; left alive, it would raise the dummy early and
        // clear lying_ during the longer rest.
        if (lie_ != 0) StopRoutine(lie_);
        lie_ = StartRoutine(LieDown(respawnSeconds, true));
        return;
    }
    if (damageValue.isFall) {
        ++knockDowns;
        // A knock-down hit on a lying dummy is counted but doesn't restart the fall.
        if (!lying_) {
            if (lie_ != 0) StopRoutine(lie_);
            lie_ = StartRoutine(LieDown(downSeconds, false));
        }
    } else if (!lying_) {
        SetAnimation(aniHit);
    }
    // A shock during a stun is ignored: it neither extends the stun nor adds to the count.
    if (damageValue.isShock && !isShock && damageValue.timeShock > 0.0f) {
        ++stuns;
        stun_ = StartRoutine(Stun(damageValue.timeShock));
    }
}

// Turns the dummy towards the attacker and slides it the other way, keeping its vertical speed.
// With the dummy at x 0 and the attacker at x 2, the horizontal speed becomes -1.2. An equal x
// counts as an attacker on the left, and a lying dummy turns without sliding.
void TrainingDummy::PushAwayFrom(const BaseCharacterController* attacker) {
    if (!attacker) return;
    const bool attackerRight = attacker->transform().position().x > transform().position().x;
    // The rig faces left; turned, it faces right. Facing the blow makes the
    // wobble and the fall go away from it.
    FlipCharacter(attackerRight);
    if (rib && !lying_) rib->SetVelocity({attackerRight ? -pushSpeed : pushSpeed, rib->velocity().y});
}

Routine TrainingDummy::Flash() {
    SetTint(ani.Get(), kFlashTint);
    co_await WaitForSeconds(kFlashSeconds);
    SetTint(ani.Get(), Color::White());
    flash_ = 0;
}

Routine TrainingDummy::Stun(float seconds) {
    // Frozen mid-pose, as a stunned enemy is.
    isShock = true;
    if (SkeletonAnimation* skeleton = ani.Get()) skeleton->state()->timeScale = 0.0f;
    co_await WaitForSeconds(seconds);
    if (SkeletonAnimation* skeleton = ani.Get()) skeleton->state()->timeScale = 1.0f;
    isShock = false;
    stun_ = 0;
}

// Plays fall, rest and rise in turn, timed by animation lengths; without a rig those lengths are 0
// and only the rest remains. lying_ stays true until the rise ends, which holds off the hit
// wobble, the slide and a second fall.
Routine TrainingDummy::LieDown(float seconds, bool beaten) {
    lying_ = true;
    SetAnimation(aniFall);
    const float fall = ani ? ani->AnimationDuration(aniFall) : 0.0f;
    co_await WaitForSeconds(fall);
    SetAnimation(aniDown, true);
    co_await WaitForSeconds(seconds);
    // Health and layer return before the rise plays, so a beaten dummy can take damage again while
    // still getting up.
    if (beaten) StandUp();
    SetAnimation(aniRise);
    const float rise = ani ? ani->AnimationDuration(aniRise) : 0.0f;
    co_await WaitForSeconds(rise);
    lying_ = false;
    lie_ = 0;
    SetAnimation(aniNormal, true);
}

void TrainingDummy::StandUp() {
    transform().SetPosition(home_);
    if (rib) rib->SetVelocity({0.0f, 0.0f});
    currentHP = hp;
    isDead = false;
    gameObject().layer = Layers::NameToLayer("Enemy");
}

void TrainingDummy::State_Complete(TrackEntry& trackEntry) {
    // Only the hit wobble returns to idle here; LieDown picks the next animation for its own
    // steps, and the lying_ test keeps a finished wobble from replacing them.
    if (trackEntry.animationName() == aniHit && !lying_) SetAnimation(aniNormal, true);
}

void TrainingDummy::AppendGeometry(Renderer& renderer) {
    const glm::vec3 p = transform().position();
    if (isShock) {
        for (int i = 0; i < kStarCount; ++i) {
            // Spaces the three stars 120 degrees apart on a flattened ellipse.
            const float a = glm::radians(starAngle_ + 360.0f * static_cast<float>(i) / kStarCount);
            const glm::vec2 c(p.x + std::cos(a) * kStarOrbit.x, p.y + kStarHeight + std::sin(a) * kStarOrbit.y);
            glm::vec2 points[10];
            for (int k = 0; k < 10; ++k) {
                // Even points are the tips at 0.09, odd ones the inner corners at about 0.04,
                // stepping 36 degrees from the top.
                const float r = (k % 2 == 0) ? kStarRadius : kStarRadius * 0.45f;
                const float t = glm::radians(90.0f + 36.0f * static_cast<float>(k));
                points[k] = c + glm::vec2(std::cos(t), std::sin(t)) * r;
            }
            renderer.FillCircle(drawState(), c, kStarRadius * 0.55f, kStarColor);
            renderer.DrawPolyline(drawState(), points, 10, 0.02f, kStarEdge, true);
            // Joins each tip to the inner corner before it, and the next loop to the one after;
            // for tip 0 the modulo wraps to point 9.
            for (int k = 0; k < 10; k += 2) renderer.FillTriangle(drawState(), c, points[k], points[(k + 9) % 10], kStarColor);
            for (int k = 0; k < 10; k += 2) renderer.FillTriangle(drawState(), c, points[k], points[(k + 1) % 10], kStarColor);
        }
    }
    if (critMarkAge_ < kCritMarkSeconds) {
        TextStyle style;
        style.size = kCritMarkSize;
        style.bold = true;
        style.color = kCritMarkColor;
        // Fades as the mark rises: at 0.35 of 0.7 seconds alpha is 0.5 and the text has climbed
        // 0.14 units.
        style.color.a = 1.0f - critMarkAge_ / kCritMarkSeconds;
        style.alignH = TextAlignH::Center;
        style.alignV = TextAlignV::Middle;
        style.wrap = false;
        style.richText = false;
        style.effect = TextEffect::Outline;
        style.effectColor = Color(0.2f, 0.05f, 0.0f, style.color.a);
        style.effectSize = 0.03f;
        Text::DrawAt(renderer, drawState(), "CRIT!", style, glm::vec2(p.x, p.y + kCritMarkHeight + critMarkAge_ * 0.4f));
    }
}

}  // namespace gb
