/*
 * Runs a hero's fight: walking, a three-step combo, skills, damage taken, death and experience.
 * LoadDataHero copies the catalog entry and saved progress into the working numbers, which the
 * other methods change and report through the optional HeroHudHooks. Each update moves the hero
 * from MoveDir, while NormalAttack and UseSkill start animations whose end events move the state
 * on. The flags isSkill, isAttacking, canFlip and isCantMoveAttack together with countAttack are
 * the shared state that decides what the hero may do next. OnStart must find the skeleton before
 * the entrance can be timed.
 */
#include "heroes/PlayerControl.h"

#include <cmath>

#include "combat/DamageControllerBase.h"
#include "core/AdsHooks.h"
#include "core/Config.h"
#include "core/EventDispatcherExtension.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "data/DataControl.h"
#include "data/HeroInfo.h"
#include "heroes/HeroHudHooks.h"
#include "heroes/InputControl.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/animation/Skeleton.h"
#include "platform/animation/SkeletonGhost.h"
#include "platform/scene/Time.h"
#include "screens/Equip.h"
#include "world/CameraControl.h"
#include "world/SoundManager.h"

namespace gb {

namespace {

// Also false while there is no GameManager, so a hero without one neither walks nor starts its
// death routine.
bool IsPlaying() { return GameManager::Ins && GameManager::Ins->gameState == GameState::playing; }

void PlayClip(TypeClip clip) {
    if (SoundManager::Ins) SoundManager::Ins->PlayClipSingle(clip, 1.0f);
}

// The level-up event carries the enemy's experience as a float; accept the
// other number types too rather than dropping a badly posted value.
bool ReadNumber(const std::any& value, float* out) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The match is
    // exact, so a long or an unsigned value is refused, and `out` is then left untouched.
    if (const float* f = std::any_cast<float>(&value)) *out = *f;
    else if (const double* d = std::any_cast<double>(&value)) *out = static_cast<float>(*d);
    else if (const int* i = std::any_cast<int>(&value)) *out = static_cast<float>(*i);
    else return false;
    return true;
}

}  // namespace


// --- lifecycle --------------------------------------------------------------

void PlayerControl::OnEnabled() {
    BaseCharacterController::OnEnabled();
    // shader[1] is the resting tint and shader[0] the hurt one. Setting it here clears a flash
    // that was cut short when the hero was disabled.
    SetTint(shader[1]);
    canFlip = true;
    isCantMoveAttack = true;
    isDead = false;
    isDamage = false;
    isAttacking = false;
    levelWon_ = false;
    hits_.Clear();
}

void PlayerControl::OnStart() {
    ani = gameObject().GetComponentInChildren<SkeletonAnimation>();
    skeletonGhost = gameObject().GetComponentInChildren<SkeletonGhost>();
    // A mesh that is already assigned is kept; otherwise the tint goes to the animated skeleton.
    if (!mesh) mesh = ani;
    if (!ani) Log::Warning("Hero ", gameObject().name, " has no skeleton; it will not animate");
    BaseCharacterController::OnStart();
    // Appear waits for this length, so it has to be measured before the entrance is played.
    if (SkeletonAnimation* skeleton = ani.Get()) durationAniStart = skeleton->AnimationDuration(aniStart);
    RegisterListener(this, EventID::LevelUp, [this](const std::any& value) {
        float amount = 0.0f;
        if (ReadNumber(value, &amount)) AddEXP(amount);
        else Log::Warning("LevelUp posted without a number; no experience gained");
    });
    listeningLevelUp_ = true;
    AddStartListener([this](TrackEntry& entry) { State_Start(entry); });
}

void PlayerControl::OnDestroyed() {
    // The flag limits the removal to a hero that got as far as OnStart and really registered.
    if (listeningLevelUp_) RemoveListener(this, EventID::LevelUp);
    listeningLevelUp_ = false;
    BaseCharacterController::OnDestroyed();
}

void PlayerControl::OnUpdate() {
    if (!IsPlaying()) return;
    // A dead hero stops walking, but the timer of a looping skill keeps running.
    if (!isDead) MovementStep();
    if (isSkill) UpdateSkill();
}

void PlayerControl::UpdateSkill() {
    // timeCountDownSkillLoop holds the time the skill started, not a remaining time. A skill
    // started at 10 with a time of 3 stops looping on the first update after 13; isSkill itself is
    // left alone here.
    if (isSkillLoop && timeDurationSkill + timeCountDownSkillLoop < Time::GameTime()) isSkillLoop = false;
}

void PlayerControl::State_Start(TrackEntry&) {}

// --- combat numbers ---------------------------------------------------------

void PlayerControl::LoadDataHero() {
    DataControl* catalog = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr;
    dataHero = catalog ? catalog->LoadDataHero(heroType) : nullptr;
    if (!dataHero) {
        Log::Error("No catalog entry for hero type ", static_cast<int>(heroType), "; hero keeps its numbers");
        return;
    }
    iconAtk = dataHero->dataSkill.iconAtk;
    listSkillHero = dataHero->dataSkill.listSkill;
    // Makes every skill ready at once: a cooldown of 5 gives usedTime -5, so the test in UseSkill
    // becomes now > 0. As AddEXP calls this method on a level-up, gaining a level also ends
    // running cooldowns.
    for (Skill& s : listSkillHero) s.usedTime = -s.dataLevel.timeCoolDown;

    // Without a saved record the method stops here, with the skills loaded but level, health,
    // attack and experience as they were.
    if (!dataHero->LoadHeroInfo2()) return;
    dataHero->LoadDataSkill2();
    level = dataHero->heroInfo2.currentLevel;
    if (HeroHudHooks::updateLevel) HeroHudHooks::updateLevel(static_cast<float>(level));
    if (HeroHudHooks::updateHero) HeroHudHooks::updateHero(dataHero->iconHero, dataHero->nameHero);

    Equip equip;
    equip.SetData(*dataHero);
    // Totals come from Equip, and current health is set to the full amount, so each reload also
    // heals the hero.
    hp = equip.totalHp;
    currentHP = hp;
    attackStart = equip.totalAtk;
    nextExp = GameManager::GetNextExp(level);
    exp = dataHero->heroInfo2.exp;
    critRate = equip.totalCrit;

    // Adding nothing changes no health; the call is made to send the fresh values to the display.
    AddtoHP(0.0f);
    if (HeroHudHooks::updateExp) HeroHudHooks::updateExp(exp, nextExp);
}

void PlayerControl::SaveData() {
    if (dataHero) dataHero->SaveDataHero(level, exp);
}

void PlayerControl::AddtoHP(float value) {
    currentHP += value;
    if (HeroHudHooks::updateHp) HeroHudHooks::updateHp(currentHP, hp);
}

void PlayerControl::AddtoHPPer(float hpPer) {
    // The share is of full health and is cut to a whole number: 0.15 of 250 is 37.5, so 37 is
    // added. The result is capped at hp.
    currentHP += std::trunc(hp * hpPer);
    if (currentHP > hp) currentHP = hp;
    if (HeroHudHooks::updateHp) HeroHudHooks::updateHp(currentHP, hp);
}

void PlayerControl::RemovetoHPPer(float hpPer) {
    // Takes a share of full health, not of what is left: 0.25 at an hp of 200 removes 50 even when
    // the hero has only 80.
    currentHP -= std::trunc(hp * hpPer);
    if (HeroHudHooks::updateHp) HeroHudHooks::updateHp(currentHP, hp);
}

float PlayerControl::GetSkillDamage(const Skill& skill) const {
    int upgrade = 1;
    if (dataHero) {
        if (const SkillInfo2* info = dataHero->dataSkill2.GetSkill(skill.typeName)) upgrade = info->level;
        else Log::Warning("No saved level for skill ", static_cast<int>(skill.typeName), "; level 1 used");
    }
    // The saved level scales only the second part: attack 100 and attackPer 20 at level 3 give
    // 160. Even level 1 adds one attackPer.
    return skill.dataLevel.attack + skill.dataLevel.attackPer * static_cast<float>(upgrade);
}

std::string PlayerControl::GetNameSkill(SkillTypeName skillType) const {
    // The first entry for the type decides, and only its first name is used. An empty result makes
    // UseSkill refuse the skill.
    for (const SkillTypeToString& entry : aniSkill)
        if (entry.skillType == skillType) return entry.nameSkill.empty() ? std::string() : entry.nameSkill[0];
    return {};
}

DamageAttack PlayerControl::GetDamageAttack(float) {
    // The argument is ignored; the hero's own bonusAttack goes to the base class instead.
    DamageAttack record = BaseCharacterController::GetDamageAttack(bonusAttack);
    record.canHurt = true;
    return record;
}

// --- appearing, dying, respawning -------------------------------------------

void PlayerControl::StartAppear() {
    PlayClip(TypeClip::heroStart);
    if (SkeletonAnimation* skeleton = ani.Get()) skeleton->SetAnimation(0, aniStart, false);
    currentAnimation = aniStart;
    // A second call restarts the entrance. Left running, the older routine would switch to the
    // idle animation and release the hero too early.
    if (appear_ != 0) StopRoutine(appear_);
    appearing_ = true;
    appear_ = StartRoutine(Appear());
}

Routine PlayerControl::Appear() {
    co_await WaitForSeconds(durationAniStart);
    // Until this is cleared, MovementStep returns at once. Setting appear_ to 0 marks that no
    // routine is left to stop.
    appearing_ = false;
    appear_ = 0;
    if (SkeletonAnimation* skeleton = ani.Get()) skeleton->SetAnimation(0, aniNormal, true);
    currentAnimation = aniNormal;
    if (GameManager::Ins)
        if (CameraControl* camera = GameManager::Ins->cameraControl.Get()) camera->Zoom(true, 1.0f);
}

void PlayerControl::ReSpawn() {
    // Switching off and on runs OnEnabled again, which clears the combat flags and the recorded
    // hits.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    // Enabling clears the turned flag but not the turn itself; a hero that
    // fell facing left would walk left on Right until Left was pressed once.
    transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    currentHP = hp;
    if (HeroHudHooks::updateHp) HeroHudHooks::updateHp(currentHP, hp);
    isDead = false;
    StartAppear();
}

void PlayerControl::TakeDamage(DamageAttack& damageValue) {
    // The hero takes no damage during a skill, once dead or after the level is won.
    if (!damageValue.canHurt || isSkill || isDead || levelWon_) return;
    BaseCharacterController::TakeDamage(damageValue);
    // The number is read after the base class has handled the hit, because the record is passed by
    // reference and may have been changed there.
    if (damageValue.damage > 0.0f && HeroHudHooks::effectLoseHp) {
        glm::vec3 at = ani ? ani->gameObject().transform().position() : transform().position();
        HeroHudHooks::effectLoseHp(damageValue.damage, at + glm::vec3(0.0f, kDamageNumberHeight, 0.0f));
    }
    if (isDead) {
        // Shows exactly 0, whatever currentHP ended at after the last blow.
        if (HeroHudHooks::updateHp) HeroHudHooks::updateHp(0.0f, hp);
        PlayClip(TypeClip::heroDie);
        if (IsPlaying()) {
            StartRoutine(Die());
            SetAnimation(aniDie);
        }
    } else {
        if (HeroHudHooks::updateHp) HeroHudHooks::updateHp(currentHP, hp);
        StartHurtFlash();
    }
}

void PlayerControl::StartHurtFlash() {
    // A new hit restarts the flash at full length; otherwise the earlier routine would restore the
    // resting tint in the middle of it.
    if (flash_ != 0) StopRoutine(flash_);
    flash_ = StartRoutine(HurtFlash());
}

Routine PlayerControl::HurtFlash() {
    SetTint(shader[0]);
    co_await WaitForSeconds(kHurtFlashSeconds);
    SetTint(shader[1]);
    flash_ = 0;
}

void PlayerControl::SetTint(const Color& color) {
    if (SkeletonAnimation* renderer = mesh.Get())
        if (Skeleton* skeleton = renderer->skeleton()) skeleton->color = color;
}

Routine PlayerControl::Die() {
    TimerManager* timer = GameManager::Ins ? GameManager::Ins->timerManager.Get() : nullptr;
    if (timer) {
        timer->DoSlowmotion(0.0f);
        co_await WaitForSeconds(timer->slowdownLength);
    }
    if (AdsHooks::InterstitialAllowed()) {
        // The flag flips on each death that allows an ad, so every second one shows it. The popup
        // then opens from the ad's callback, which captures nothing and so does not depend on this
        // hero.
        isShow = !isShow;
        if (isShow) {
            AdsHooks::ShowInterstitial([] { if (openGameOver) openGameOver(); });
            co_return;
        }
    }
    ShowGameOver();
}

void PlayerControl::ShowGameOver() {
    if (openGameOver) openGameOver();
    else Log::Warning("Hero died but no game-over popup is connected");
}

void PlayerControl::OnTriggerEntered(Collider& other) {
    GameObject& thing = other.gameObject();
    if (thing.tag == Config::TAG_CHECKPOINT) {
        if (closeWave) closeWave(thing);
        return;
    }
    if (thing.tag == Config::TAG_ENEMY || thing.tag == Config::TAG_ATK_ENEMY) {
        // A dying enemy's body is out of the fight; only what it threw
        // before it fell still hurts.
        if (thing.tag == Config::TAG_ENEMY)
            if (const auto* body = thing.GetComponent<BaseCharacterController>(); body && body->isDead) return;
        // Comes after the check for dying enemies, so their bodies are never recorded.
        // OnTriggerExited passes the collider back to hits_ when the contact ends.
        if (!hits_.Enter(other)) return;
        if (DamageControllerBase* hit = thing.GetComponent<DamageControllerBase>()) {
            DamageAttack record = hit->GetDamage();
            TakeDamage(record);
        }
    }
}

void PlayerControl::OnTriggerExited(Collider& other) { hits_.Exit(other); }

// --- walking ----------------------------------------------------------------

void PlayerControl::MovementStep() {
    // The entrance plays to its end before the hero answers the sticks.
    if (appearing_) return;
    // Standing or walking proves that no attack is playing, so leftover combo state is dropped
    // here. This also recovers from an attack that was cut off before its end event.
    if (currentAnimation == aniNormal || currentAnimation == aniMove) {
        isAttacking = false;
        isCantMoveAttack = true;
        canFlip = true;
        canCombo = false;
        countAttack = 0;
    }
    // Turns the input direction into this frame's step: 1 at speed 3 over 0.02 seconds is 0.06
    // units. The result overwrites MoveDir.x, so the direction has to be written anew before the
    // next step.
    MoveDir.x = MoveDir.x * (moveSpeed2 + speedBonus) * Time::DeltaTime();
    if (isAttacking) MoveDir.x *= kAttackMoveFactor;
    if (MoveDir.x != 0.0f) {
        // Despite its name, true means the hero may move; NormalAttack sets it to false to hold
        // the hero in place.
        if (isCantMoveAttack) {
            // Local space: a hero turned to face left walks left.
            transform().Translate(glm::vec3(std::fabs(MoveDir.x), 0.0f, 0.0f));
            if (!isAttacking) SetAnimation(aniMove, true);
        }
    } else if (!isAttacking) {
        SetAnimation(aniNormal, true);
    }
    if (canFlip) {
        if (MoveDir.x > 0.0f) FlipCharacter(false);
        else if (MoveDir.x < 0.0f) FlipCharacter(true);
    }
}

void PlayerControl::AddForce(const glm::vec2& velocity1, const glm::vec2& velocity2) {
    if (!rib) return;
    // A zero y in the rotation means the hero is not turned, so velocity1 is the push when facing
    // right and velocity2 when facing left.
    rib->AddImpulse(transform().localRotation.y == 0.0f ? velocity1 : velocity2);
}

// --- combo ------------------------------------------------------------------

void PlayerControl::ApplyComboStep(int step) {
    // Clears the shock a skill may have left set, so that normal hits do not inherit it.
    isShock = false;
    if (!dataHero || static_cast<int>(dataHero->normalAttacks.size()) <= step) {
        Log::Warning("Hero ", static_cast<int>(heroType), " has no data for combo step ", step + 1,
                     "; it hits with its full attack");
        attack = attackStart;
        isDamageFall = false;
        return;
    }
    const DataNormalAttack& data = dataHero->normalAttacks[static_cast<size_t>(step)];
    // The roll is a percentage of attackStart: with a range of 90 to 110 and an attackStart of
    // 200, a roll of 95 gives 190.
    attack = Random::Get().Range(data.attPerMin, data.attPerMax) * attackStart / 100.0f;
    isDamageFall = data.isFall;
}

void PlayerControl::NormalAttack() {
    if (isSkill) return;
    canFlip = false;
    isCantMoveAttack = false;
    switch (countAttack) {
        case 0:
            // canCombo stays set until State_Complete or an idle or walk frame clears it, which
            // keeps a new combo from starting too soon.
            if (canCombo) return;
            canCombo = true;
            isAttacking = true;
            countAttack = 1;
            ApplyComboStep(0);
            SetAnimation(atk1);
            return;
        case 1:
            // Later presses start no animation. They only raise the count and set that step's
            // damage; ChainCombo reads the count and plays the next attack.
            countAttack = 2;
            ApplyComboStep(1);
            return;
        case 2:
            countAttack = 3;
            ApplyComboStep(2);
            return;
        default:
            return;
    }
}

void PlayerControl::CheckResetCombo() {
    // delayReset is set by State_Complete after the third attack, so the count starts from 0 again
    // for the next combo.
    if (delayReset || canResetCombo || countAttack > 3) {
        canResetCombo = false;
        countAttack = 0;
        delayReset = false;
    }
}

int PlayerControl::ComboStep(const std::string& name) const {
    // An attack name left unset is empty too, so without this test an empty animation name would
    // match it.
    if (name.empty()) return -1;
    if (name == atk1) return 0;
    if (name == atk2) return 1;
    if (name == atk3) return 2;
    return -1;
}

bool PlayerControl::ChainCombo(TrackEntry& trackEntry, bool keepAttacking) {
    const int step = ComboStep(trackEntry.animationName());
    // Two presses during the first attack give a count of 2: it chains into the second, which then
    // finds no third press and ends the combo. A count of 3 runs through all three.
    const bool chains = (step == 0 && countAttack > 1) || (step == 1 && countAttack == 3);
    if (!chains) return false;
    // The finished step's box is switched off before the next attack starts, so it cannot go on
    // hitting during that attack.
    SetHitBox(static_cast<size_t>(step), false);
    canFlip = true;
    if (keepAttacking) isAttacking = true;
    SetAnimation(step == 0 ? atk2 : atk3);
    return true;
}

void PlayerControl::SetHitBox(size_t index, bool on) {
    // Heroes may have fewer boxes than combo steps; a missing index or empty handle is ignored.
    if (index < triggerAtt.size() && triggerAtt[index]) triggerAtt[index]->SetActive(on);
}

void PlayerControl::State_Complete(TrackEntry& trackEntry) {
    const int step = ComboStep(trackEntry.animationName());
    // Animations that are not combo steps, such as idle, walk and skills, must not release the
    // combo flags.
    if (step < 0) return;
    canCombo = false;
    isCantMoveAttack = true;
    isAttacking = false;
    canFlip = true;
    if (step == 2) {
        countAttack = 0;
        delayReset = true;
    }
}

// --- skills -----------------------------------------------------------------

bool PlayerControl::UseSkill(int index) {
    if (isSkill || isAttacking || index < 0 || index >= static_cast<int>(listSkillHero.size())) return false;
    Skill& s = listSkillHero[static_cast<size_t>(index)];
    const float now = Time::GameTime();
    // The comparison is strict: with a usedTime of 10 and a cooldown of 5, the skill is still
    // refused at exactly 15.
    if (!(now > s.usedTime + s.dataLevel.timeCoolDown)) return false;
    // Without an animation nothing would ever end the skill, leaving the hero
    // stuck in it; refuse it instead and keep the cooldown unspent.
    const std::string animation = GetNameSkill(s.typeName);
    if (animation.empty() || !ani || !ani->data() || !ani->data()->FindAnimation(animation)) {
        Log::Warning("Skill ", static_cast<int>(s.typeName), " of hero ", static_cast<int>(heroType),
                     " has no animation; not started");
        return false;
    }
    // `s` refers to the entry in listSkillHero, so the time is kept for the next call. It is
    // written only after every refusal has been ruled out.
    s.usedTime = now;
    if (GameManager::Ins)
        if (InputControl* controls = GameManager::Ins->inputControl.Get())
            controls->SetCoolDownSkill(index, s.dataLevel.timeCoolDown);
    isSkill = true;
    canFlip = false;
    attackMagic = GetSkillDamage(s);
    isSkillLoop = s.isLoop;
    isAttacking = true;
    // Here the skill's own canMove decides whether the hero can walk during it, in line with how
    // MovementStep reads the flag.
    isCantMoveAttack = s.canMove;
    SetAnimation(animation, false);
    isDamageFall = s.isFallAll;
    isShock = s.isShock;
    timeShock = s.timeShock;
    timeDurationSkill = s.time;
    timeCountDownSkillLoop = now;
    return true;
}

// --- experience -------------------------------------------------------------

void PlayerControl::AddEXP(float value) {
    const float v = exp + value;
    const int maxLevel = dataHero ? dataHero->maxLevel : level;
    // Without a catalog entry maxLevel equals level, so such a hero gains nothing either.
    if (level >= maxLevel) {
        // At the top level experience is discarded, so the bar stays empty.
    } else if (v < nextExp) {
        exp = v;
    } else {
        PlayClip(TypeClip::heroLevelUp);
        exp = v;
        // The order matters: LevelUpLoop saves the new level and spare experience, and
        // LoadDataHero then reads them back along with the stronger totals. The quest event goes
        // last so that it carries the new level.
        LevelUpLoop();
        LoadDataHero();
        PostEvent(this, EventID::Quest, std::any(QuestInfo{TypeQuest::HeroLevelUp, level}));
    }
    if (currentHP > hp) currentHP = hp;
    if (HeroHudHooks::updateExp) HeroHudHooks::updateExp(exp, nextExp);
    if (HeroHudHooks::updateLevel) HeroHudHooks::updateLevel(static_cast<float>(level));
}

void PlayerControl::LevelUpLoop() {
    const int maxLevel = dataHero ? dataHero->maxLevel : level;
    // Bounded by the top level whatever the experience, and saved once: a
    // huge gain climbs many levels in one go.
    bool climbed = false;
    // With 350 experience and thresholds of 100, 200 and 300, the hero climbs two levels and keeps
    // 50.
    while (exp >= nextExp && level < maxLevel) {
        exp -= nextExp;
        level += 1;
        climbed = true;
        if (level >= maxLevel) {
            // The top level is kept: saved with no spare experience, which a
            // hero at the top can no longer gain.
            level = maxLevel;
            exp = 0.0f;
            break;
        }
        nextExp = GameManager::GetNextExp(level);
        // A threshold of zero or less would be met by any experience and carry the hero straight
        // to the top level, so the climb stops here.
        if (nextExp <= 0.0f) break;
    }
    if (climbed && dataHero) dataHero->SaveDataHero(level, exp);
    if (HeroHudHooks::updateExp) HeroHudHooks::updateExp(exp, nextExp);
    if (HeroHudHooks::updateLevel) HeroHudHooks::updateLevel(static_cast<float>(level));
}

}  // namespace gb
