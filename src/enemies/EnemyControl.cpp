/*
 * Carries an enemy through one pooled life: set-up, pop-in, chase and strike, hits taken, death
 * and return to the pool. Init sets the values of the life and starts Appear, which holds the
 * enemy in place until canStart. MovementAndAttack then picks a move or a strike by the distance
 * to the hero. A hit passes from AttackTrigger through TakeDamage to OnTakeDamage, which on death
 * starts aniDie and reports the loss through PostGone. EnemyDie blinks the body out and recycles
 * it, and OnDisabled clears what the next life must not inherit.
 */
#include "enemies/EnemyControl.h"

#include <any>
#include <cmath>

#include "combat/DamageControllerBase.h"
#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "data/Extension.h"
#include "enemies/EnemyHooks.h"
#include "enemies/SkeletonMaterial.h"
#include "world/TemplateControl.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/system/Random.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/scene/Time.h"
#include "platform/scene/TweenManager.h"
#include "world/SoundManager.h"

namespace gb {

namespace {

const Color kOpaque(1.0f, 1.0f, 1.0f, 1.0f);
const Color kInvisible(1.0f, 1.0f, 1.0f, 0.0f);

// The hook's answer is final, even when it is null; without a hook the first collider that is not
// a trigger counts as the hero's body. Init skips the pairing on null.
Collider* HeroBodyCollider(BaseCharacterController& hero) {
    if (EnemyHooks::heroBodyCollider) return EnemyHooks::heroBodyCollider(hero);
    std::vector<Collider*> colliders;
    hero.gameObject().GetComponents<Collider>(colliders);
    for (Collider* c : colliders)
        if (!c->isTrigger()) return c;
    return nullptr;
}

}  // namespace

// --- lifecycle -------------------------------------------------------------

void EnemyControl::OnEnabled() {
    BaseCharacterController::OnEnabled();
    // Tells this life from the last one, so that a death blink still running on the game singleton
    // notices the enemy has been reused.
    ++life_;
    gone_ = false;
    dropping_ = false;
    // A boss keeps the layer of its template.
    if (!isBoss) gameObject().layer = kLayerAlive;
}

void EnemyControl::OnStart() {
    if (!ani) ani = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    if (!mesh) mesh = gameObject().GetComponentInChildren<SkeletonMaterial>(true);
    BaseCharacterController::OnStart();
    exp = 1.0f;
}

void EnemyControl::OnDisabled() {
    isDead = false;
    isAttacking = false;
    isDamage = false;
    isShock = false;
    // A stun cut short by the disabling ends with it.
    if (SkeletonAnimation* skeleton = ani.Get())
        if (AnimationState* state = skeleton->state()) state->timeScale = 1.0f;
    StopAllRoutines();
    // The flash routine was stopped with the others, so its number is stale and GetHurtColor must
    // not try to stop it again.
    colorHit_ = 0;
    hovering_ = false;
    StopDrop();
    SwitchOffTriggers();
    if (Body* body = GetComponent<Body>()) {
        // Undoes the gravity and drag given to a dead flyer. It also covers a life that ended
        // while Appear had gravity switched off: the next Appear reads the scale from the body and
        // would otherwise take 0 for the normal value.
        body->SetGravityScale(isFly ? 0.0f : 1.0f);
        body->SetLinearDamping(isFly ? kFlyerDrag : 0.0f);
    }
}

void EnemyControl::OnTriggerEntered(Collider& other) { AttackTrigger(other); }

void EnemyControl::OnContactEntered(Collider& other) {
    // The drop is a tween and would carry the body through the floor; the
    // ground it meets is where it lands.
    if (dropping_ && other.gameObject().tag == Config::TAG_LAND) Land();
}

// Keeps a living flyer near the height ofssetY by setting a vertical speed proportional to the
// gap, limited to kHoverSpeed either way. The horizontal speed is left as it is, so a push still
// carries the flyer sideways.
void EnemyControl::OnPhysicsStep() {
    if (!hovering_ || isDead) return;
    Body* body = rib ? rib : GetComponent<Body>();
    if (!body) return;
    const float away = ofssetY - transform().position().y;
    const glm::vec2 v = body->velocity();
    body->SetVelocity(glm::vec2(v.x, glm::clamp(away * kHoverPull, -kHoverSpeed, kHoverSpeed)));
}

void EnemyControl::OnLateUpdate() {
    if (transform().position().y < kFallOutY) FellOutOfWorld();
}

void EnemyControl::FellOutOfWorld() {
    Log::Warning("EnemyControl ", gameObject().name, " fell out of the world at y ", transform().position().y,
                 "; counted as beaten");
    StopDrop();
    // Its coins would only fall after it, so it pays nothing but experience.
    if (!gone_) PostGone(true);
    ObjectPool::Get().Recycle(&gameObject());
}

// --- initialisation --------------------------------------------------------

void EnemyControl::Init(int level, EnemyType type) {
    StartRoutine(Appear());
    SwitchOffTriggers();

    Random& random = Random::Get();
    // A fixed total is split among a random number of coins, so more coins are worth less each.
    // kCoinDropMin must stay above zero because the count is the divisor.
    coinDrop = random.Range(kCoinDropMin, kCoinDropMax + 1);
    valueCoin = kCoinValueTotal / coinDrop;

    hp = GameManager::GetHp(level, hpStart);
    currentHP = hp;
    attack = GameManager::GetDamage(level, atkStart);
    Log::Debug("atk ", attack);
    Log::Debug("hp ", hp);
    Log::Debug("level ", level);

    enemyType = type;
    isAttacking = false;
    isDead = false;
    isDamage = false;
    // OnDisabled leaves this flag alone, so a knock-down from the last life ends here.
    isFall = false;

    hovering_ = isFly;
    if (isFly)
        if (Body* body = GetComponent<Body>()) {
            body->SetGravityScale(0.0f);
            body->SetLinearDamping(kFlyerDrag);
        }
    // The same search as in OnStart, repeated so that the shader, tint and animation set below
    // have their targets even if Init runs first.
    if (!ani) ani = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    if (!mesh) mesh = gameObject().GetComponentInChildren<SkeletonMaterial>(true);

    // A dropper starts the height of its drop above where it stands, so the
    // drop ends on its feet rather than that far below them.
    const glm::vec3 p = transform().position();
    transform().SetPosition(glm::vec3(p.x, isMoveUpToDown ? ofssetY + distance : ofssetY, 0.0f));

    BaseCharacterController* hero = EnemyHooks::currentHero ? EnemyHooks::currentHero() : nullptr;
    playerControl = hero;
    target = hero ? &hero->gameObject() : nullptr;
    // The two bodies never push each other; contact damage goes through triggers.
    if (hero)
        if (Collider* own = boxCollider2D.Get())
            if (Collider* heroBox = HeroBodyCollider(*hero)) PhysicsWorld::IgnoreCollision(*heroBox, *own);

    // A life cut short during a hit flash or a death blink leaves the flash shader or an invisible
    // tint behind, and both must go before the enemy is seen again.
    SetShader(1);
    SetTint(kOpaque);
    SetAnimation(aniNormal, true);
}

// Grows the enemy from nothing to the scale it has when the routine starts, so that scale must be
// its full size. Gravity stays off for kAppearNoGravitySeconds, and canStart turns true
// kAppearStillSeconds after it returns.
Routine EnemyControl::Appear() {
    canStart = false;
    const glm::vec3 built = transform().localScale;
    scaleX = built.x;
    scaleY = built.y;
    if (!rib) rib = GetComponent<Body>();
    if (rib) {
        gravity = rib->gravityScale();
        rib->SetGravityScale(0.0f);
    }
    transform().localScale = glm::vec3(0.0f);
    // z keeps its value: a zero depth scale would make the transform singular.
    appearScale_.Kill();
    appearScale_ = Tween::Scale(&gameObject(), glm::vec3(scaleX, scaleY, built.z), kAppearScaleSeconds);
    co_await WaitForSeconds(kAppearNoGravitySeconds);
    if (rib) rib->SetGravityScale(gravity);
    co_await WaitForSeconds(kAppearStillSeconds);
    canStart = true;
}

// --- deciding and moving ---------------------------------------------------

float EnemyControl::HeroX() const {
    // With no hero the enemy's own x stands in, so every distance to the hero comes out as 0 and
    // nothing chases.
    if (GameObject* hero = target.Get()) return hero->transform().position().x;
    return transform().position().x;
}

// Splits the horizontal distance into three bands. With offsetXAtt 2, offsetXMoveBack 1 and
// canMoveBack set, an enemy 3 away runs in, one 1.5 away attacks and one 0.5 away retreats;
// exactly 2 still counts as too far. While isAttacking is set nothing is decided, so whatever ends
// the strike has to clear it.
void EnemyControl::MovementAndAttack() {
    if (isDamage || isDead || isAttacking) return;
    const float d = std::abs(transform().position().x - HeroX());
    if (d >= offsetXAtt) {
        RunToPlayer(kRunValue, true);
        Move();
    } else if (d <= offsetXMoveBack && canMoveBack) {
        MoveFarPlayer();
        Move();
    } else {
        Attack();
    }
}

// The facing gives the direction: both runs pass the value on with its sign unchanged.
void EnemyControl::RunToTheLeft(float value) {
    FlipCharacter(false);
    MoveHorizontal(value);
}

void EnemyControl::RunToTheRight(float value) {
    FlipCharacter(true);
    MoveHorizontal(value);
}

// With ignoreOffset the enemy always picks a side, the right one when level with the hero. Without
// it there is a dead zone of offsetXAtt on both sides: with the hero at 0 and an offset of 2, an
// enemy at 3 runs left and one at 1.5 neither turns nor gets a new direction.
void EnemyControl::RunToPlayer(float value, bool ignoreOffset) {
    const float x = transform().position().x;
    const float heroX = HeroX();
    if (ignoreOffset) {
        if (heroX < x)
            RunToTheLeft(value);
        else
            RunToTheRight(value);
        return;
    }
    if (x > heroX + offsetXAtt)
        RunToTheLeft(value);
    else if (x < heroX - offsetXAtt)
        RunToTheRight(value);
}

// Runs facing away from the hero; level with it, the enemy goes left.
void EnemyControl::MoveFarPlayer() {
    if (HeroX() < transform().position().x)
        RunToTheRight(kRunValue);
    else
        RunToTheLeft(kRunValue);
}

void EnemyControl::MoveToPlayer() {
    const float x = transform().position().x;
    const float heroX = HeroX();
    if (heroX == x) return;
    if (heroX < x)
        RunToTheLeft(kWalkValue);
    else
        RunToTheRight(kWalkValue);
}

void EnemyControl::MoveToPosBack() {
    const float x = transform().position().x;
    if (x == offsetXAtt) return;
    // Faces away from the spot and steps backwards towards it; the facing
    // flag is kept the other way round from FlipCharacter's.
    if (x < offsetXAtt) {
        transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        isFlipChar = true;
    } else {
        transform().localRotation = Config::flipCharacter();
        isFlipChar = false;
    }
    MoveHorizontal(-kWalkValue);
}

// Turns the direction in MoveDir into this frame's step. The animation is chosen first, because
// sizes above 1 mean running and the scaling destroys that size. For a walker with MoveDir.x 2,
// moveSpeed2 3, a frame of 0.02 s and speedBonus 1.5, the step is 2 × 3 × 0.02 × 1.5 = 0.18 units.
// speedBonus applies to x alone.
void EnemyControl::Move() {
    if (isDead || isShock) return;
    const float dt = Time::DeltaTime();
    if (!isFly) {
        if (MoveDir.x != 0.0f) SetAnimation(std::abs(MoveDir.x) > 1.0f ? aniRun : aniWalk, true);
        MoveDir.x = MoveDir.x * moveSpeed2 * dt;
    } else {
        if (MoveDir != glm::vec2(0.0f)) {
            const bool fast = std::abs(MoveDir.x) > 1.0f || std::abs(MoveDir.y) > 1.0f;
            SetAnimation(fast ? aniRun : aniWalk, true);
        }
        MoveDir *= moveSpeed2 * dt;
    }
    MoveDir.x *= speedBonus;
    // During the pop-in the animation already plays but the enemy stays where it is.
    if (canStart) transform().Translate(glm::vec3(MoveDir.x, MoveDir.y, 0.0f));
}

void EnemyControl::Attack() {
    FlipCharacter(!(transform().position().x > HeroX()));
    // timerAttack holds the time of the last strike: with timeAttack 1.5 and a strike at 10 s, the
    // next can start from 11.5 s. Until then the enemy idles, facing the hero.
    if (Time::GameTime() >= timerAttack + timeAttack) {
        timerAttack = Time::GameTime();
        PlayClip(TypeClip::enemyAtkClose);
        SetAnimation(aniAtt);
        isAttacking = true;
    } else {
        SetAnimation(aniNormal, true);
    }
}

// --- dropping from above ---------------------------------------------------

void EnemyControl::MoveDown() {
    if (!isMoveUpToDown) return;
    SetAnimation(aniRun, true);
    // Init placed the enemy this far above ofssetY, so with ofssetY 1 and distance 5 it falls from
    // 6 to 1.
    MoveDown(distance, [this] { Land(); });
    // Set only after the call above, whose StopDrop clears the flag.
    dropping_ = true;
}

void EnemyControl::Land() {
    // Both the end of the tween and contact with the ground lead here; whichever comes first
    // clears the flag through StopDrop, and the other does nothing.
    if (!dropping_) return;
    StopDrop();
    // Whatever gravity gathered under the tween must not slam it on.
    if (Body* body = rib ? rib : GetComponent<Body>()) body->SetVelocity(glm::vec2(0.0f));
    OnLanded();
}

void EnemyControl::OnLanded() { SetAnimation(aniNormal, true); }

void EnemyControl::MoveDown(float dropDistance, std::function<void()> callback) {
    StopDrop();
    // moveSpeed2 is the duration in seconds here, so a larger value makes a slower drop.
    drop_ = Tween::MoveY(&gameObject(), -dropDistance, moveSpeed2)
                .SetRelative()
                .SetEase(Ease::Linear)
                .OnComplete(std::move(callback));
}

void EnemyControl::StopDrop() {
    // Only the drop: the pop-in's scale tween on the same object must finish,
    // or an enemy killed while growing would stay shrunk for its next life.
    drop_.Kill();
    drop_ = Tween();
    dropping_ = false;
}

// --- hits dealt ------------------------------------------------------------

DamageAttack EnemyControl::GetDamageAttack(float /*bonusDamage*/) {
    // The bonus passed in is ignored in favour of the enemy's own bonusAttack.
    DamageAttack record = BaseCharacterController::GetDamageAttack(bonusAttack);
    record.characterController = this;
    return record;
}

void EnemyControl::SetTriggerAtt(size_t index, bool on) {
    // An index beyond the list or a box that no longer exists is ignored, so enemies without hit
    // boxes can share this code.
    if (index >= triggerAtt.size()) return;
    if (GameObject* box = triggerAtt[index].Get()) box->SetActive(on);
}

void EnemyControl::SwitchOffTriggers() {
    for (size_t i = 0; i < triggerAtt.size(); ++i) SetTriggerAtt(i, false);
}

// --- hits taken ------------------------------------------------------------

void EnemyControl::AttackTrigger(Collider& other) {
    if (isDead || other.gameObject().tag != Config::TAG_PLAYER_ATT) return;
    Random& random = Random::Get();
    // Between half and all of the configured push: a throwOut.x of 4 gives 2 to 4. The result is
    // kept in dump_ThrowOut, where OnTakeDamage reads it, so it has to be rolled before TakeDamage
    // is called.
    const float r = random.Range(throwOut.x * 0.5f, throwOut.x);
    // Always away from the hero.
    dump_ThrowOut.x = HeroX() > transform().position().x ? -r : r;
    dump_ThrowOut.y = random.Range(throwOut.y * 0.5f, throwOut.y);
    DamageControllerBase* controller = other.gameObject().GetComponentInParent<DamageControllerBase>();
    if (!controller) return;
    DamageAttack record = controller->GetDamage();
    TakeDamage(record);
}

void EnemyControl::TakeDamage(DamageAttack& damageValue) {
    if (isDead) return;
    GetHurtColor();
    // The routine takes the record by value, so it keeps its own copy after the caller's record is
    // gone.
    StartRoutine(OnTakeDamage(damageValue));
}

void EnemyControl::GetHurtColor() {
    const TemplateControl* templates =
        GameManager::Ins ? GameManager::Ins->effectTemplates.Get() : nullptr;
    if (templates && templates->ememyBlood) {
        if (GameObject* blood = ObjectPool::Get().Spawn(templates->ememyBlood, LostHpPosition()))
            blood->transform().localScale = glm::vec3(isBoss ? 1.0f : kBloodScaleEnemy);
    }
    // Restarts the flash; otherwise the earlier routine would restore the normal shader partway
    // through the new one.
    if (colorHit_ != 0) StopRoutine(colorHit_);
    colorHit_ = StartRoutine(AnimateColorHit());
}

Routine EnemyControl::AnimateColorHit() {
    SetShader(0);
    co_await WaitForSeconds(kHitFlashSeconds);
    SetShader(1);
    colorHit_ = 0;
}

// Applies one hit in a fixed order: push, damage, stun, death. The push comes before the damage,
// so a killing blow still throws the body.
Routine EnemyControl::OnTakeDamage(DamageAttack damageValue) {
    Body* body = rib ? rib : GetComponent<Body>();
    auto push = [&] {
        if (body) body->SetVelocity(dump_ThrowOut);
    };
    auto fallPush = [&] {
        if (body) body->SetVelocity(glm::vec2(dump_ThrowOut.x > 0.0f ? kFallPush.x : -kFallPush.x, kFallPush.y));
    };

    if (!damageValue.isFall) {
        // Once knocked down, every ordinary hit pushes it, a boss's body too.
        if (isCanFall && isFall) {
            if (!isFly) push();
        } else if (!isFly && !isBoss) {
            push();
        }
    } else if (isCanFall) {
        // From now on ordinary hits push this enemy even if it is a boss, until Init clears the
        // flag.
        isFall = true;
        if (!isFly && !isBoss) fallPush();
    } else {
        if (!isFly && !isBoss) push();
        // Replaces the push just given and also moves flyers and bosses. With distancePushBack 3
        // and a throw to the left, the velocity becomes (-3, 1).
        if (damageValue.isPushBack && body) {
            const float d = dump_ThrowOut.x <= 0.0f ? -damageValue.distancePushBack : damageValue.distancePushBack;
            body->SetVelocity(glm::vec2(d, 1.0f));
        }
    }

    // A hit that cannot hurt has still pushed the enemy above, and can still stun it below.
    if (damageValue.canHurt) {
        BaseCharacterController::TakeDamage(damageValue);
        if (damageValue.damage > 0.0f && EnemyHooks::effectLoseHp)
            EnemyHooks::effectLoseHp(damageValue.damage, LostHpPosition());
    }

    // A stun freezes the skeleton, and Move refuses to act. A second one during the first does not
    // lengthen it. A killing blow does not stun, which would hold up the death animation.
    if (!isDead && damageValue.isShock && !isShock) {
        isShock = true;
        if (SkeletonAnimation* skeleton = ani.Get())
            if (AnimationState* state = skeleton->state()) state->timeScale = 0.0f;
        Extension::StartDelayMethod(this, damageValue.timeShock, [this] {
            if (SkeletonAnimation* skeleton = ani.Get())
                if (AnimationState* state = skeleton->state()) state->timeScale = 1.0f;
            isShock = false;
        });
    }

    if (isDead) {
        if (!isBoss) PlayClip(TypeClip::enemyDie);
        gameObject().layer = kLayerDead;
        StopDrop();
        hovering_ = false;
        // With hovering off and gravity back on, a dead flyer falls instead of hanging in the air.
        if (isFly && body) {
            body->SetGravityScale(1.0f);
            body->SetLinearDamping(kDeadFlyerDrag);
        }
        SetAnimation(aniDie);
        SwitchOffTriggers();
        PostGone(true);
    }
    // The only suspension point in the body, and so what makes this function a coroutine.
    co_await NextFrame{};
}

// Reports the end of this life once, whether by death, explosion or a fall out of the world. The
// flag goes up before the events are posted, so a listener that leads back here finds it set;
// OnEnabled lowers it for the next life.
void EnemyControl::PostGone(bool payExp) {
    if (gone_) return;
    gone_ = true;
    EventDispatcher& hub = EventDispatcher::Instance();
    if (payExp) hub.PostEvent(EventID::LevelUp, std::any(exp));
    hub.PostEvent(EventID::SpawnWave, std::any(&gameObject()));
}

// --- dying -----------------------------------------------------------------

void EnemyControl::EnemyDie() {
    Behaviour* runner = GameManager::Ins;
    // The game singleton is preferred because the enemy's own routines stop when it is disabled.
    if (!runner || !runner->isActiveAndEnabled()) {
        Log::Warning("EnemyControl ", gameObject().name, ": no game singleton to run the fade-out; it runs on the enemy");
        runner = this;
    }
    runner->StartRoutine(AnimateColorDie(kDieBlinkSeconds));
}

Routine EnemyControl::AnimateColorDie(float time) {
    // Runs on the game singleton and may outlive this life of the enemy (or
    // the enemy itself), so every step checks it is still the same one.
    Handle<EnemyControl> self(this);
    const uint32_t life = life_;
    auto alive = [&] {
        EnemyControl* e = self.Get();
        return e && e->life_ == life && e->gameObject().activeInHierarchy();
    };
    SetShader(1);
    // Each blink takes twice the given time, once hidden and once shown: 3 blinks at 0.1 s would
    // last 0.6 s. Coins are thrown on the first pass only.
    for (int count = 0; count < kDieBlinks; ++count) {
        if (!alive()) co_return;
        if (count == 0 && EnemyHooks::throwCoinInMap) EnemyHooks::throwCoinInMap(*self.Get());
        self->SetTint(kInvisible);
        co_await WaitForSeconds(time);
        if (!alive()) co_return;
        self->SetTint(kOpaque);
        co_await WaitForSeconds(time);
    }
    // Without this last check an enemy already reused would be pulled out of its new life.
    if (!alive()) co_return;
    ObjectPool::Get().Recycle(&self->gameObject());
}

// --- helpers ---------------------------------------------------------------

glm::vec3 EnemyControl::LostHpPosition() const {
    if (GameObject* anchor = posShowLostHp.Get()) return anchor->transform().position();
    return transform().position();
}

void EnemyControl::SetShader(int index) {
    // Index 0 is the hit flash and 1 the normal look; the index is not checked against the array.
    if (SkeletonMaterial* material = mesh.Get()) material->SetShader(shader[static_cast<size_t>(index)]);
}

void EnemyControl::SetTint(const Color& color) {
    if (SkeletonAnimation* skeleton = ani.Get())
        if (Skeleton* s = skeleton->skeleton()) s->color = color;
}

void EnemyControl::PlayClip(TypeClip clip) {
    if (SoundManager::Ins) SoundManager::Ins->PlayClipSingle(clip, 1.0f);
}

}  // namespace gb
