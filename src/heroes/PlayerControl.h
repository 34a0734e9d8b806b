// The controller of the one hero fighting in a level, and the base of the
// five hero classes. It turns the saved level, equipment and catalog entry
// into combat numbers, walks and turns the hero, runs the three-step combo
// and the four skills, takes hits, flashes, dies, respawns and levels up.
//
// What an attack or a skill does at each moment of its animation (hit boxes,
// projectiles, effects, sounds) belongs to the hero class, in its handlers
// of the skeleton's events. The protocol the hero classes follow:
//   eventStart  in a combo step: switch the step's hit box on (or fire),
//               play its sound, lock turning.
//   eventEnd    in a combo step: switch the hit box off.
//   eventCall   the chain point: ChainCombo() starts the next step when the
//               player pressed in time.
//   eventSlow   and hero-specific names: slow motion, impulses.
#pragma once

#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "combat/TriggerEntries.h"
#include "data/Skill.h"
#include "data/SkillTypeToString.h"
#include "heroes/BaseCharacterController.h"
#include "platform/system/Geometry.h"

namespace gb {

class Collider;
class ObjectTemplate;
class SkeletonGhost;
struct HeroInfo;

class PlayerControl : public BaseCharacterController {
public:
    /// Hits shorter than this after the previous press chain; also the
    /// longest tap of the attack button (seconds).
    static constexpr float kComboWindow = 0.5f;
    /// Seconds the hurt tint stays on.
    static constexpr float kHurtFlashSeconds = 0.18f;
    /// Fraction of the walking speed left while attacking or in a skill.
    static constexpr float kAttackMoveFactor = 0.5f;
    /// Height above the skeleton's origin where damage numbers appear (world units).
    static constexpr float kDamageNumberHeight = 2.0f;

    /// Which hero this is; key into the hero catalog (template).
    HeroType heroType = HeroType::None;
    /// Hero level inside the level.
    int level = 1;
    /// Idle and walk animations (template).
    std::string aniNormal, aniMove;
    /// The three combo steps (template).
    std::string atk1, atk2, atk3;
    /// One entry per skill: its animations, the first being the one UseSkill starts.
    std::vector<SkillTypeToString> aniSkill;
    /// Death and entrance animations (template).
    std::string aniDie, aniStart;
    /// Skeleton event names the hero classes react to (template).
    std::string eventStart, eventEnd, eventCall, eventSlow;
    /// Child points effects and projectiles are spawned from (template).
    std::vector<Transform*> posCallEffectSkill;
    /// Flat bonus on every normal hit; raised by some hero skills.
    float bonusAttack = 0.0f;
    /// Total attack from level and equipment; combo hits are percentages of it.
    float attackStart = 0.0f;
    /// The hero may turn to face its movement direction.
    bool canFlip = true;
    /// The running skill loops and its time has not run out yet.
    bool isSkillLoop = false;
    /// True while horizontal input may move the hero (false freezes it).
    bool isCantMoveAttack = true;
    /// Seconds the current looping skill lasts, and the game time it began.
    float timeDurationSkill = 0.0f;
    float timeCountDownSkillLoop = 0.0f;
    /// Experience needed for the next level.
    float nextExp = 0.0f;
    /// Afterimage trail some skills switch on (looked up among the children).
    Handle<SkeletonGhost> skeletonGhost;
    /// The renderer that flashes when hurt; the skeleton itself when unset.
    Handle<SkeletonAnimation> mesh;
    /// Skeleton tints: [0] while the hurt flash shows, [1] normally.
    std::array<Color, 2> shader{Color(1.0f, 0.35f, 0.35f, 1.0f), Color::White()};
    /// Added to the walking speed (template).
    float speedBonus = 0.0f;
    /// The hero's body collider; enemies keep their bodies from pushing it.
    Collider* boxCollision = nullptr;
    /// Skill effect and projectile templates, indexed by the hero class.
    std::vector<const ObjectTemplate*> listObjectSkill;
    /// Hit boxes tagged "AttackPlayer": 0–2 for the combo steps, then skills.
    std::vector<GameObject*> triggerAtt;
    /// The hero's skills in button order, with their last-use times.
    std::vector<Skill> listSkillHero;
    /// Sprite of the attack button.
    std::string iconAtk;
    /// The hero's catalog entry (owned by the catalog).
    HeroInfo* dataHero = nullptr;
    /// Walking speed in world units per second (template).
    float moveSpeed2 = 3.0f;
    /// Seconds of the entrance animation (from the skeleton).
    float durationAniStart = 0.0f;
    /// Alternates on deaths at which an interstitial could be shown.
    bool isShow = false;
    /// Combo steps requested, 0 to 3.
    int countAttack = 0;
    /// The third step finished; the next press starts afresh.
    bool delayReset = false;
    /// From the first combo press until a step completes or the hero is idle again.
    bool canCombo = false;
    /// The attack button rested longer than the combo window.
    bool canResetCombo = false;

    /// Opens the game-over popup; the scene assembly sets it. Unset reads as
    /// "no popup". The advert before it asks core/AdsHooks.h.
    static inline std::function<void()> openGameOver;
    /// Closes the wave gate whose trigger (tagged "checkMid") the hero entered.
    static inline std::function<void(GameObject& gate)> closeWave;

    /// Numbers from the catalog entry, the saved level and the equipment;
    /// full hit points and every skill ready.
    void LoadDataHero();
    /// Entrance: sound, entrance animation, then idle and the camera zoom.
    void StartAppear();
    /// Back from the dead at full health, entering again.
    void ReSpawn();
    /// One press of the combo (a short tap of the attack button).
    void NormalAttack();
    /// Starts a fresh combo on the next press when the last one ended or rested.
    void CheckResetCombo();
    /// Starts skill `index` (button order) if nothing else runs and it is
    /// ready; false when it did not start.
    bool UseSkill(int index);
    /// Gains experience, levelling up as often as it covers.
    void AddEXP(float value);
    /// Saves level and experience to the hero's file.
    void SaveData();
    /// currentHP += `value` (no clamp), shown on the HUD.
    void AddtoHP(float value);
    /// Heals a fraction of the maximum, clamped to it.
    void AddtoHPPer(float hpPer);
    /// Loses a fraction of the maximum (no clamp, no death).
    void RemovetoHPPer(float hpPer);
    /// Impulse `velocity1` when facing right, else `velocity2`.
    void AddForce(const glm::vec2& velocity1, const glm::vec2& velocity2);
    /// Skill damage: attack + attackPer × the skill's upgrade level.
    float GetSkillDamage(const Skill& skill) const;
    /// The first animation of the skill's entry, or "" without one.
    std::string GetNameSkill(SkillTypeName skillType) const;

    /// The hero's hit with its own bonus; always able to hurt.
    DamageAttack GetDamageAttack(float bonusDamge) override;
    /// Ignored while dead, in a skill, once the level is won, or when the
    /// record cannot hurt.
    void TakeDamage(DamageAttack& damageValue) override;
    /// The last enemy of the level is beaten: the win stands, and nothing
    /// left in flight can kill the hero before the win popup opens.
    void OnLevelWon() { levelWon_ = true; }
    bool levelWon() const { return levelWon_; }

    /// True from StartAppear until the entrance animation has run.
    bool isAppearing() const { return appearing_; }

protected:
    void OnEnabled() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnUpdate() override;
    void OnTriggerEntered(Collider& other) override;
    void OnTriggerExited(Collider& other) override;
    /// Ends a combo step; see the class comment for the rest of the protocol.
    void State_Complete(TrackEntry& trackEntry) override;

    /// An animation started on the skeleton. Empty here; hero classes play
    /// skill sounds in it.
    virtual void State_Start(TrackEntry& trackEntry);
    /// Per-frame skill bookkeeping while `isSkill`: ends the loop of a
    /// looping skill once its time is over.
    virtual void UpdateSkill();
    /// Unused hook kept for hero classes.
    virtual void PlayAttack() {}

    /// The chain point of the combo, for a hero class's eventCall handler:
    /// starts atk2 during atk1 when a second press came, atk3 during atk2
    /// after a third. Switches the running step's hit box off first. Returns
    /// whether it chained.
    bool ChainCombo(TrackEntry& trackEntry, bool keepAttacking = true);
    /// Switches hit box `index` of `triggerAtt` on or off (ignores bad indices).
    void SetHitBox(size_t index, bool on);
    /// The combo step (0–2) an animation name plays, or −1.
    int ComboStep(const std::string& animationName) const;

private:
    /// Attacks touching the hero: the body and the trigger area both hear
    /// one, and it must hurt once.
    TriggerEntries hits_;

    void MovementStep();
    void ApplyComboStep(int step);
    void LevelUpLoop();
    void StartHurtFlash();
    void SetTint(const Color& color);
    Routine HurtFlash();
    Routine Appear();
    Routine Die();
    void ShowGameOver();

    RoutineId flash_ = 0;
    RoutineId appear_ = 0;
    bool appearing_ = false;
    bool levelWon_ = false;
    bool listeningLevelUp_ = false;
};

}  // namespace gb
