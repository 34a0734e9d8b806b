#include "app/AutoPlay.h"

#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "enemies/EnemyBoom.h"
#include "heroes/InputControl.h"
#include "level/Checkpoint.h"
#include "level/SpawnManager.h"
#include "heroes/PlayerControl.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiButton.h"
#include "platform/input/VirtualButtons.h"
#include "screens/Gameover.h"
#include "world/CoinInGame.h"

namespace gb {

namespace {

// How long after a skill tap the bot checks whether the hero took it (s).
constexpr float kSkillCheckSeconds = 0.3f;

bool FacesRight(const PlayerControl& hero) { return hero.transform().localRotation.y == 0.0f; }

// How far a pickup may lie for the bot to fetch it when no gate bounds the
// arena (world units), and how close counts as standing on it.
constexpr float kPickupReach = 12.0f;
constexpr float kPickupStand = 0.15f;
// Seconds after the last enemy the bot spends gathering before it walks on:
// a pickup it cannot take (one sliding under a barrier, say) must not hold
// the level up.
constexpr float kGatherSeconds = 5.0f;

// How far from a lit bomber the bot steps back: half the blast's width,
// the hero's own half width and a margin (world units).
constexpr float kBlastDodge = 2.2f;
// An enemy standing on the hero is within the swing whichever way the hero
// faces; turning for it would only flip the hero back and forth as the two
// shuffle, and the hero would never strike (world units).
constexpr float kTurnDeadband = 0.4f;

SpawnManager* Runner() { return GameManager::Ins ? GameManager::Ins->spawnManager.Get() : nullptr; }

bool Usable(const UiButton* button) {
    return button && button->interactable && button->gameObject().activeInHierarchy();
}

}  // namespace

float AutoPlay::EngageRange(HeroType type) {
    switch (type) {
        // Melee heroes close in to arm's length of their weapon.
        case HeroType::Tempest: return 1.3f;
        case HeroType::Titan: return 1.4f;
        case HeroType::Vanguard: return 1.6f;
        // Shooters keep their distance; their shots fly 6 units.
        case HeroType::Archer: return 4.0f;
        case HeroType::Blaster: return 3.8f;
        default: return 1.5f;
    }
}

BaseCharacterController* AutoPlay::FindTarget() const {
    const PlayerControl* me = hero.Get();
    if (!me) return nullptr;
    const float x = me->transform().position().x;
    BaseCharacterController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (BaseCharacterController* c : scene().BehavioursOf<BaseCharacterController>()) {
        if (c->typeCharacter != TypeCharacter::Enemy || c->isDead || !c->isActiveAndEnabled()) continue;
        const float d = std::fabs(c->transform().position().x - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

CoinInGame* AutoPlay::FindPickup() const {
    const PlayerControl* me = hero.Get();
    if (!me) return nullptr;
    const float x = me->transform().position().x;
    float left = x - kPickupReach, right = x + kPickupReach;
    // Past a barrier a pickup cannot be reached; the bot would push at it.
    if (SpawnManager* runner = Runner())
        if (Checkpoint* gate = runner->currentCheckpoint.Get()) {
            if (GameObject* l = gate->checkLeft.Get()) left = std::fmax(left, l->transform().position().x);
            if (GameObject* r = gate->checkRight.Get(); r && r->activeSelf())
                right = std::fmin(right, r->transform().position().x);
        }
    CoinInGame* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (CoinInGame* c : scene().BehavioursOf<CoinInGame>()) {
        if (!c->isActiveAndEnabled()) continue;
        const float px = c->transform().position().x;
        if (px < left || px > right) continue;
        const float d = std::fabs(px - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

EnemyBoom* AutoPlay::FindLitBomber() const {
    const PlayerControl* me = hero.Get();
    if (!me) return nullptr;
    const float x = me->transform().position().x;
    EnemyBoom* best = nullptr;
    float bestDistance = kBlastDodge;
    for (EnemyBoom* bomber : scene().BehavioursOf<EnemyBoom>()) {
        if (!bomber->cantMove || !bomber->isActiveAndEnabled()) continue;
        const float d = std::fabs(bomber->transform().position().x - x);
        if (d < bestDistance) {
            bestDistance = d;
            best = bomber;
        }
    }
    return best;
}

AutoPlay::Answer AutoPlay::GameOverAnswer(Gameover& popup) {
    if (Usable(popup.btnResSpawn.Get())) {
        ++respawns_;
        popup.btnResSpawn->Click();
        return Answer::Respawned;
    }
    // Restart and Home work once the entrance has played; Respawn did not.
    if (Usable(popup.btnReplay.Get())) return Answer::GaveUp;
    return Answer::Waiting;
}

void AutoPlay::Tap(const char* button) {
    for (PendingTap& t : taps_) {
        if (t.button) continue;
        t.button = button;
        t.releaseAt = Time::GameTime() + tapSeconds;
        VirtualButtons::Press(button);
        return;
    }
}

void AutoPlay::HoldMove(int direction) {
    if (direction == moving_) return;
    if (moving_ < 0) VirtualButtons::Release(InputControl::kMoveLeft);
    if (moving_ > 0) VirtualButtons::Release(InputControl::kMoveRight);
    if (direction < 0) VirtualButtons::Press(InputControl::kMoveLeft);
    if (direction > 0) VirtualButtons::Press(InputControl::kMoveRight);
    moving_ = direction;
}

void AutoPlay::ReleaseTaps() {
    const float now = Time::GameTime();
    for (PendingTap& t : taps_) {
        if (t.button && now >= t.releaseAt) {
            VirtualButtons::Release(t.button);
            t.button = nullptr;
        }
    }
}

int AutoPlay::ReadySkill(float now) const {
    const PlayerControl* me = hero.Get();
    const int count = static_cast<int>(std::min<size_t>(me->listSkillHero.size(), InputControl::kSkills.size()));
    const float late = botSkill == BotSkill::casual ? skillLateSeconds : 0.0f;
    for (int i = 0; i < count; ++i) {
        const Skill& s = me->listSkillHero[static_cast<size_t>(i)];
        if (now > s.usedTime + s.dataLevel.timeCoolDown + late && now >= pausedUntil_[static_cast<size_t>(i)]) return i;
    }
    return -1;
}

void AutoPlay::OnDisabled() {
    for (PendingTap& t : taps_)
        if (t.button) VirtualButtons::Release(t.button);
    taps_ = {};
    HoldMove(0);
}

// The kinds the bot looks for every frame are listed from its first frame on.
void AutoPlay::OnStart() {
    scene().BehavioursOf<BaseCharacterController>();
    scene().BehavioursOf<CoinInGame>();
    scene().BehavioursOf<EnemyBoom>();
}

void AutoPlay::OnUpdate() {
    ReleaseTaps();
    if (followRunner)
        if (SpawnManager* runner = Runner())
            if (runner->playerControl.Get() != hero.Get()) hero = runner->playerControl;
    PlayerControl* me = hero.Get();
    const bool playing = GameManager::Ins && GameManager::Ins->gameState == GameState::playing;
    if (!me || !playing || me->isDead || me->isAppearing()) {
        HoldMove(0);
        return;
    }
    const float now = Time::GameTime();

    // A skill the hero would not start (no animation, say) is left alone for
    // a while instead of being tapped every frame.
    if (lastSkill_ >= 0 && now >= lastSkillCheckAt_) {
        const Skill& s = me->listSkillHero[static_cast<size_t>(lastSkill_)];
        if (s.usedTime == lastSkillUsedTime_) pausedUntil_[static_cast<size_t>(lastSkill_)] = now + refusedSkillPause;
        lastSkill_ = -1;
    }
    if (now < settleUntil_) return;
    if (botSkill == BotSkill::casual) {
        // What the bot decides now holds (walking, facing) until it reacts again.
        if (now < nextDecision_) return;
        nextDecision_ = now + reactionSeconds;
    }

    const bool busy = me->isSkill || me->isAttacking;
    // A lit bomber can no longer be hurt: all there is to do is get away.
    // A new player does not know the fuse yet and fights on.
    if (const EnemyBoom* bomber = botSkill == BotSkill::casual ? nullptr : FindLitBomber()) {
        const float away = me->transform().position().x - bomber->transform().position().x;
        HoldMove(busy ? 0 : (away >= 0.0f ? 1 : -1));
        return;
    }

    BaseCharacterController* target = FindTarget();
    if (target) lastFightTime_ = now;
    if (!target) {
        // Nothing to fight: gather what lies about, then walk on to the next gate.
        int direction = followRunner ? 1 : 0;
        CoinInGame* pickup = now - lastFightTime_ <= kGatherSeconds ? FindPickup() : nullptr;
        if (pickup) {
            const float dx = pickup->transform().position().x - me->transform().position().x;
            direction = std::fabs(dx) <= kPickupStand ? 0 : (dx > 0.0f ? 1 : -1);
        }
        HoldMove(busy ? 0 : direction);
        return;
    }
    const float dx = target->transform().position().x - me->transform().position().x;
    const int towards = dx >= 0.0f ? 1 : -1;

    if (std::fabs(dx) > EngageRange(me->heroType)) {
        // Walking during a combo only slows it; let it finish first.
        HoldMove(busy ? 0 : towards);
        return;
    }
    HoldMove(0);
    if (!busy && std::fabs(dx) > kTurnDeadband && (towards > 0) != FacesRight(*me)) {
        Tap(towards > 0 ? InputControl::kMoveRight : InputControl::kMoveLeft);
        settleUntil_ = now + tapSeconds * 2.0f;
        return;
    }

    const int ready = ReadySkill(now);
    if (ready >= 0) {
        // A skill cannot start during a combo step: stop tapping and wait.
        if (busy) return;
        Tap(InputControl::kSkills[static_cast<size_t>(ready)]);
        ++skillTaps_[static_cast<size_t>(ready)];
        lastSkill_ = ready;
        lastSkillUsedTime_ = me->listSkillHero[static_cast<size_t>(ready)].usedTime;
        lastSkillCheckAt_ = now + kSkillCheckSeconds;
        settleUntil_ = now + skillSettleSeconds;
        return;
    }
    if (!me->isSkill && now >= nextAttack_) {
        Tap(InputControl::kAttack);
        ++attackTaps_;
        nextAttack_ = now + attackInterval;
    }
}

}  // namespace gb
