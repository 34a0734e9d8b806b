/*
 * Drives the hammer hero from animation callbacks: the start of a skill clip plays its sound,
 * events within clips switch hit boxes, impulses and camera effects, and completion ends the
 * skill. The war cry works differently, because its bonus and aura run on a routine and outlast
 * the clip. That state is bonusAttack together with the aura object, set in StartBuff and cleared
 * in EndBuff.
 */
#include "heroes/TitanControl.h"

#include "heroes/EffectSkill.h"
#include "heroes/HeroActions.h"
#include "platform/scene/GameObject.h"
#include "platform/animation/SkeletonGhost.h"

namespace gb {

namespace {

// Hit boxes of the skills (0–2 are the combo's).
constexpr size_t kSmashBox = 3;
constexpr size_t kChargeBox = 4;
constexpr size_t kCrashBox = 5;

constexpr TypeClip kAtkClips[] = {TypeClip::titanAtk1, TypeClip::titanAtk2, TypeClip::titanAtk3};
constexpr TypeClip kSkillClips[] = {TypeClip::titanSkill1, TypeClip::titanSkill2, TypeClip::titanSkill3,
                                    TypeClip::titanSkill4};

}  // namespace

void TitanControl::OnDisabled() {
    // Routines stop with the object; the bonus must not outlive its timer.
    EndBuff();
    PlayerControl::OnDisabled();
}

// StartBuff darkens the screen, so a hero destroyed in the middle of the cry must lift the
// darkness here.
void TitanControl::OnDestroyed() {
    HeroActions::ShowDark(false);
    PlayerControl::OnDestroyed();
}

// Skills count from 1 but the clip array from 0, so skill 3 plays kSkillClips[2].
void TitanControl::State_Start(TrackEntry& trackEntry) {
    for (size_t k = 1; k <= 4; ++k)
        if (trackEntry.animationName() == HeroActions::SkillAni(*this, k, 0)) HeroActions::Play(kSkillClips[k - 1]);
}

void TitanControl::State_Event(TrackEntry& trackEntry, const AnimationEvent& e) {
    const std::string& name = trackEntry.animationName();
    const std::string& event = e.name();

    // A negative step means the clip is not a combo slam. Otherwise the step, 0 to 2, is also the
    // index of its hit box and its sound.
    if (const int step = ComboStep(name); step >= 0) {
        const size_t box = static_cast<size_t>(step);
        if (event == eventStart) {
            HeroActions::Play(kAtkClips[step]);
            SetHitBox(box, true);
        } else if (event == eventEnd) {
            SetHitBox(box, false);
            if (step == 2) HeroActions::Shake(0);
        } else if (event == eventCall) {
            // The third slam has no successor, so its call event slows time where the first two
            // try to chain on.
            if (step == 2) HeroActions::SlowMotion(kAtk3SlowSeconds);
            else ChainCombo(trackEntry);
        }
    } else if (name == HeroActions::SkillAni(*this, 1, 0)) {
        if (event == eventStart) {
            HeroActions::Shake(1);
            SetHitBox(kSmashBox, true);
        } else if (event == eventEnd) {
            SetHitBox(kSmashBox, false);
        }
    } else if (name == HeroActions::SkillAni(*this, 2, 0) || name == HeroActions::SkillAni(*this, 3, 0)) {
        // The charge and the crash share one sequence and differ only in hit box and impulse.
        const bool charge = name == HeroActions::SkillAni(*this, 2, 0);
        const size_t box = charge ? kChargeBox : kCrashBox;
        if (event == eventStart) {
            SetHitBox(box, true);
            SetGhost(true);
            HeroActions::Impulse(*this, charge ? velocitySkill2 : velocitySkill3);
        } else if (event == eventEnd) {
            SetHitBox(box, false);
            SetGhost(false);
        }
    } else if (name == HeroActions::SkillAni(*this, 4, 0)) {
        if (event == eventStart) StartBuff();
        else if (event == eventCall) HeroActions::Shake(0);
    }

    // These checks stand outside the chain above, so they also work during combo slams and skills.
    // A name left empty in the template switches its check off.
    if (!eventSlow.empty() && event == eventSlow) HeroActions::SlowMotion(kEventSlowSeconds);
    if (!eventMoveUp.empty() && event == eventMoveUp) HeroActions::Impulse(*this, velocityUp1);
    if (!eventMoveBack.empty() && event == eventMoveBack) HeroActions::Impulse(*this, velocityBack1);
}

void TitanControl::State_Complete(TrackEntry& trackEntry) {
    PlayerControl::State_Complete(trackEntry);
    // The base handler has already run by now; only the ending of the skill is held back while
    // isSkillLoop is set.
    if (isSkillLoop) return;
    for (size_t k = 1; k <= 4; ++k)
        if (trackEntry.animationName() == HeroActions::SkillAni(*this, k, 0)) HeroActions::EndSkill(*this, k == 4);
}

void TitanControl::StartBuff() {
    HeroActions::ShowDark(true);
    // Assigned, not added, so a second cry during the first leaves the bonus at 50 instead of
    // raising it to 100.
    bonusAttack = bonusAtkSkill4;
    HeroActions::Shake(1);
    if (GameObject* aura = auraSkill4.Get()) {
        aura->SetActive(true);
        if (EffectSkill* effect = aura->GetComponent<EffectSkill>()) effect->Spawn();
    }
    // Every cry keeps its own clock: a second cry does not stretch the first,
    // whose end takes the bonus away.
    StartRoutine(BuffTimeout());
}

// May run when no bonus is on, as OnDisabled calls it unconditionally and overlapping timers call
// it more than once.
void TitanControl::EndBuff() {
    if (GameObject* aura = auraSkill4.Get()) aura->SetActive(false);
    bonusAttack = 0.0f;
}

// With the default 10 seconds, cries at 0 s and 6 s both lose the bonus at 10 s; the timer ending
// at 16 s finds nothing left to clear.
Routine TitanControl::BuffTimeout() {
    co_await WaitForSeconds(timeSkill4);
    EndBuff();
}

void TitanControl::SetGhost(bool on) {
    if (SkeletonGhost* ghost = skeletonGhost.Get()) ghost->SetGhosting(on);
}

}  // namespace gb
