/*
 * Turns Vanguard's animation callbacks into attacks. As a clip plays, State_Start gives a skill
 * its sound, State_Event opens and closes hit boxes, chains the combo and spawns skill objects,
 * and State_Complete ends the skill. Control is passed along by animation name, so a callback acts
 * only when the name matches a combo step or a skill's animation. The shield skill spans two
 * animations: the throw spawns the shield, and the shield's movement callback starts the catch.
 */
#include "heroes/VanguardControl.h"

#include "core/GameManager.h"
#include "heroes/EffectSkill.h"
#include "heroes/HeroActions.h"
#include "world/TemplateControl.h"
#include "platform/physics/Body.h"
#include "platform/scene/GameObject.h"
#include "platform/animation/SkeletonGhost.h"

namespace gb {

namespace {

// State_Event uses the combo step, 0 to 2, directly as the hit box index, so the dash takes the
// next index.
constexpr size_t kDashBox = 3;
// Spawn points of the shield, the javelin and the final strike (the dash's
// smoke rises where the strike does).
constexpr size_t kShieldPoint = 1, kJavelinPoint = 2, kFrontPoint = 3;
// Indexes into the hero's skill objects, which are not the skill numbers: skill 2 uses 0, skill 3
// uses 1 and skill 4 uses 2. Skill 1 has no object here and borrows the shared smoke template.
constexpr size_t kShield = 0, kJavelin = 1, kStrike = 2;

constexpr TypeClip kAtkClips[] = {TypeClip::vanguardAtk1, TypeClip::vanguardAtk2, TypeClip::vanguardAtk3};
constexpr TypeClip kSkillClips[] = {TypeClip::vanguardSkill1, TypeClip::vanguardSkill2, TypeClip::vanguardSkill3,
                                    TypeClip::vanguardSkill4};

}  // namespace

void VanguardControl::OnDestroyed() {
    // The final strike turns the dark on. A hero destroyed partway through it gets no completion
    // callback, so the dark is lifted here too.
    HeroActions::ShowDark(false);
    PlayerControl::OnDestroyed();
}

void VanguardControl::Lunge(const glm::vec2& velocity) {
    // Without a body the push is skipped, while the combo still moves on to its next animation.
    if (rib) rib->SetVelocity(velocity * HeroActions::FacingSign(transform()));
}

void VanguardControl::SetGhost(bool on) {
    if (SkeletonGhost* ghost = skeletonGhost.Get()) ghost->SetGhosting(on);
}

void VanguardControl::State_Start(TrackEntry& trackEntry) {
    // Skills count from 1 and the clip table from 0, so skill 3 plays kSkillClips[2]. Only variant
    // 0 of a skill is compared, so the shield's catch, variant 1 of skill 2, does not sound the
    // skill clip again.
    for (size_t k = 1; k <= 4; ++k)
        if (trackEntry.animationName() == HeroActions::SkillAni(*this, k, 0)) HeroActions::Play(kSkillClips[k - 1]);
}

void VanguardControl::State_Event(TrackEntry& trackEntry, const AnimationEvent& e) {
    const std::string& name = trackEntry.animationName();
    const std::string& event = e.name();

    // A negative step means the animation is no thrust. Combo events return at the end of this
    // block and never reach the skill branches.
    if (const int step = ComboStep(name); step >= 0) {
        const size_t box = static_cast<size_t>(step);
        if (event == eventStart) {
            canFlip = false;
            HeroActions::Play(kAtkClips[step]);
            SetHitBox(box, true);
        } else if (event == eventEnd) {
            SetHitBox(box, false);
            if (step == 2) HeroActions::Shake(0);
        } else if (event == eventCall) {
            // countAttack decides how far the chain goes. With 2, the call event of the first
            // thrust passes this test and starts atk2, but the call event of the second needs
            // exactly 3, so the combo stops there. With 3 it goes on to atk3.
            if (step == 0 && countAttack > 1) {
                canFlip = true;
                Lunge(velocityAtk2);
                // The next animation replaces this one, which may then never send its end event,
                // so its hit box is closed by hand.
                SetHitBox(0, false);
                isAttacking = true;
                SetAnimation(atk2);
            } else if (step == 1 && countAttack == 3) {
                // The second lunge keeps the facing locked: it drives on
                // the way the first one went.
                Lunge(velocityAtk3);
                SetHitBox(1, false);
                isAttacking = true;
                SetAnimation(atk3);
            }
        }
        return;
    }

    if (name == HeroActions::SkillAni(*this, 1, 0)) {
        if (event == eventStart) {
            SetGhost(true);
            const TemplateControl* shared = GameManager::Ins ? GameManager::Ins->effectTemplates.Get() : nullptr;
            if (shared && shared->smoke) {
                GameObject* smoke = HeroActions::SpawnAtPoint(*this, shared->smoke, kFrontPoint);
                HeroActions::StartEffect(smoke, transform());
            }
            HeroActions::Impulse(*this, velocitySkill1);
            SetHitBox(kDashBox, true);
        } else if (event == eventEnd) {
            SetHitBox(kDashBox, false);
            SetGhost(false);
        }
    } else if (name == HeroActions::SkillAni(*this, 2, 0) && event == eventStart) {
        GameObject* shield = HeroActions::SpawnAtPoint(*this, HeroActions::SkillObject(*this, kShield), kShieldPoint);
        HeroActions::SetDamageSource(shield, *this);
        if (EffectSkill* effect = shield ? shield->GetComponent<EffectSkill>() : nullptr) {
            effect->Spawn();
            // The shield may come back after the hero is gone, so the callback holds a handle and
            // checks it instead of capturing the raw pointer.
            Handle<VanguardControl> self(this);
            effect->Movement(transform(), [self] {
                if (VanguardControl* hero = self.Get()) hero->SetAnimation(HeroActions::SkillAni(*hero, 2, 1));
            });
        }
    } else if (name == HeroActions::SkillAni(*this, 3, 0) && event == eventStart) {
        GameObject* javelin =
            HeroActions::SpawnAtPoint(*this, HeroActions::SkillObject(*this, kJavelin), kJavelinPoint);
        HeroActions::SetDamageSource(javelin, *this);
        if (EffectSkill* effect = javelin ? javelin->GetComponent<EffectSkill>() : nullptr) {
            effect->Spawn();
            // No callback is passed because nothing follows the throw: State_Complete ends this
            // skill when the throwing animation finishes.
            effect->Movement(transform(), nullptr);
        }
    } else if (name == HeroActions::SkillAni(*this, 4, 0)) {
        if (event == eventStart) {
            HeroActions::ShowDark(true);
            GameObject* strike = HeroActions::SpawnAtPoint(*this, HeroActions::SkillObject(*this, kStrike), kFrontPoint);
            HeroActions::SetDamageSource(strike, *this);
            HeroActions::StartEffect(strike, transform());
            HeroActions::Shake(1);
        } else if (event == eventCall) {
            HeroActions::Shake(0);
        }
    }
}

void VanguardControl::State_Complete(TrackEntry& trackEntry) {
    PlayerControl::State_Complete(trackEntry);
    // While the skill loops, a finished pass of its animation must not end it.
    if (isSkillLoop) return;
    const std::string& name = trackEntry.animationName();
    // The throw's own animation ends before the shield is back; the skill
    // lasts until the catch has played.
    if (name == HeroActions::SkillAni(*this, 1, 0) || name == HeroActions::SkillAni(*this, 2, 1) ||
        name == HeroActions::SkillAni(*this, 3, 0)) {
        HeroActions::EndSkill(*this);
    } else if (name == HeroActions::SkillAni(*this, 4, 0)) {
        HeroActions::EndSkill(*this, true);
    }
}

}  // namespace gb
