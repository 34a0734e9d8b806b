#include "heroes/TempestControl.h"

#include "heroes/EffectSkill.h"
#include "heroes/HeroActions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/system/Random.h"
#include "platform/animation/SkeletonAnimation.h"

namespace gb {

namespace {

// Slots of the skill objects and the spawn points they leave from.
constexpr size_t kBlade = 0;      // skill 1, thrown and caught
constexpr size_t kStorm = 1;      // skill 2, follows the hero
constexpr size_t kSlam = 2;       // skill 3
constexpr size_t kSkyStrike = 3;  // skill 4, released by eventCallSkill4
constexpr size_t kCloud = 4;      // skill 4, gathers above
constexpr size_t kStormBox = 3;   // hit box of the cyclone

constexpr TypeClip kAtkClips[] = {TypeClip::tempestAtk1, TypeClip::tempestAtk2, TypeClip::tempestAtk3};

}  // namespace

void TempestControl::OnUpdate() {
    PlayerControl::OnUpdate();
    // The cyclone is a pooled root, not a child, so it is carried along here.
    if (GameObject* storm = effectSkill2.Get(); storm && storm->activeInHierarchy())
        storm->transform().SetPosition(HeroActions::Point(*this, kStorm));
}

void TempestControl::OnDestroyed() {
    HeroActions::ShowDark(false);
    if (GameObject* storm = effectSkill2.Get(); storm && storm->activeSelf()) ObjectPool::Get().Recycle(storm);
    effectSkill2 = nullptr;
    PlayerControl::OnDestroyed();
}

void TempestControl::State_Start(TrackEntry& trackEntry) {
    const std::string& name = trackEntry.animationName();
    if (name == HeroActions::SkillAni(*this, 1, 0)) {
        HeroActions::Play(TypeClip::tempestSkill1);
    } else if (name == HeroActions::SkillAni(*this, 2, 0)) {
        HeroActions::Play(TypeClip::tempestSkill2);
        canFlip = true;  // she may steer the cyclone
    } else if (name == HeroActions::SkillAni(*this, 3, 0)) {
        HeroActions::Play(TypeClip::tempestSkill3);
    }
}

void TempestControl::State_Event(TrackEntry& trackEntry, const AnimationEvent& e) {
    // The cyclone plays over everything: no slash or skill event may act
    // while it blows, or a stray hit box would stay on.
    if (isSpawnedEffectSkill2) return;
    const std::string& name = trackEntry.animationName();
    const std::string& event = e.name();

    if (const int step = ComboStep(name); step >= 0) {
        const size_t box = static_cast<size_t>(step);
        if (event == eventStart) {
            canFlip = false;
            HeroActions::Play(kAtkClips[step]);
            SetHitBox(box, true);
            if (step == 2) HeroActions::Shake(1);
        } else if (event == eventEnd) {
            SetHitBox(box, false);
        } else if (event == eventCall) {
            if (step == 2) {
                if (Random::Get().Value() < kAtk3SlowChance) HeroActions::SlowMotion(kAtk3SlowSeconds);
            } else {
                ChainCombo(trackEntry);
            }
        }
        return;
    }

    if (event == eventStart) {
        if (name == HeroActions::SkillAni(*this, 1, 0)) {
            ThrowBlade();
        } else if (name == HeroActions::SkillAni(*this, 2, 1)) {
            SpawnStorm();
        } else if (name == HeroActions::SkillAni(*this, 3, 0)) {
            GameObject* slam = HeroActions::SpawnAtPoint(*this, HeroActions::SkillObject(*this, kSlam), kSlam);
            HeroActions::SetDamageSource(slam, *this);
            HeroActions::StartEffect(slam, transform());
            HeroActions::Shake(1);
        } else if (name == HeroActions::SkillAni(*this, 4, 0)) {
            HeroActions::Play(TypeClip::tempestSkill4);
            HeroActions::ShowDark(true);
            // The cloud is only a sign of what is coming; it hurts nobody.
            GameObject* cloud = HeroActions::SpawnAtPoint(*this, HeroActions::SkillObject(*this, kCloud), kCloud);
            HeroActions::StartEffect(cloud, transform());
        }
    }
    if (!eventCallSkill4.empty() && event == eventCallSkill4) {
        GameObject* strike =
            HeroActions::SpawnAtPoint(*this, HeroActions::SkillObject(*this, kSkyStrike), kSkyStrike);
        HeroActions::StartEffect(strike, transform());
        HeroActions::SetDamageSource(strike, *this);
        HeroActions::Shake(2);
    }
}

void TempestControl::State_Complete(TrackEntry& trackEntry) {
    PlayerControl::State_Complete(trackEntry);
    if (isSkillLoop && trackEntry.animationName() != HeroActions::SkillAni(*this, 2, 0)) return;
    const std::string& name = trackEntry.animationName();
    if (name == HeroActions::SkillAni(*this, 1, 1)) {
        HeroActions::EndSkill(*this);
    } else if (name == HeroActions::SkillAni(*this, 2, 0)) {
        SetAnimation(HeroActions::SkillAni(*this, 2, 1), true);
    } else if (name == HeroActions::SkillAni(*this, 2, 1)) {
        // The outro plays on the skeleton directly: currentAnimation stays the
        // loop, so the walk step does not take the hero out of the skill.
        if (SkeletonAnimation* skeleton = ani.Get()) skeleton->SetAnimation(0, HeroActions::SkillAni(*this, 2, 2), false);
    } else if (name == HeroActions::SkillAni(*this, 2, 2)) {
        HeroActions::EndSkill(*this);
        isSpawnedEffectSkill2 = false;
    } else if (name == HeroActions::SkillAni(*this, 3, 0)) {
        HeroActions::EndSkill(*this);
    } else if (name == HeroActions::SkillAni(*this, 4, 0)) {
        HeroActions::EndSkill(*this, true);
    }
}

void TempestControl::ThrowBlade() {
    GameObject* blade = HeroActions::SpawnAtPoint(*this, HeroActions::SkillObject(*this, kBlade), kBlade);
    HeroActions::SetDamageSource(blade, *this);
    EffectSkill* effect = blade ? blade->GetComponent<EffectSkill>() : nullptr;
    if (!effect) return;
    effect->Spawn();
    Handle<TempestControl> self(this);
    effect->Movement(transform(), [self] {
        if (TempestControl* hero = self.Get()) hero->SetAnimation(HeroActions::SkillAni(*hero, 1, 1));
    });
}

void TempestControl::SpawnStorm() {
    isSpawnedEffectSkill2 = true;
    GameObject* storm = HeroActions::SpawnAtPoint(*this, HeroActions::SkillObject(*this, kStorm), kStorm);
    effectSkill2 = storm;
    // The cyclone itself hurts nobody: box 3 is what hits, so an enemy inside
    // is not struck twice by one turn of the storm.
    if (storm)
        if (EffectSkill* effect = storm->GetComponent<EffectSkill>()) effect->Spawn();
    SetHitBox(kStormBox, true);
    StartRoutine(StormTimeout(timeDurationSkill));
}

Routine TempestControl::StormTimeout(float seconds) {
    co_await WaitForSeconds(seconds);
    SetHitBox(kStormBox, false);
    if (GameObject* storm = effectSkill2.Get(); storm && storm->activeSelf()) ObjectPool::Get().Recycle(storm);
}

}  // namespace gb
