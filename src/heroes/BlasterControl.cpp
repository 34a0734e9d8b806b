/*
 * Turns the events of the hero's attack and skill animations into shots, hit boxes, missiles and
 * recoil. State_Start plays skill sounds, State_Event acts at the marked moments of an animation,
 * and State_Complete ends the skill. Projectiles come from the object pool and get this hero as
 * their damage source before they fly off. The beam tweens are kept as members because they must
 * be stopped when the sweep ends or the hero is destroyed.
 */
#include "heroes/BlasterControl.h"

#include "combat/DamageController.h"
#include "core/Config.h"
#include "heroes/BulletFollow.h"
#include "heroes/BulletPlayer.h"
#include "heroes/EffectSkill.h"
#include "heroes/HeroActions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/system/Random.h"
#include "platform/scene/Transform.h"

namespace gb {

namespace {

// Hit boxes: the flame, then the front and back beams.
constexpr size_t kFlameBox = 0, kBeamFront = 1, kBeamBack = 2;
// Spawn points: missile pods 3–5, the blast 6, muzzles 7–10.
constexpr size_t kFirstPod = 3, kPodCount = 3, kBlastPoint = 6;
constexpr size_t kAtk1Muzzle = 7, kAtk2Muzzle = 8, kAtk3Top = 9, kAtk3Bottom = 10;
// Index into the skill objects, not into the hit boxes or spawn points above.
constexpr size_t kBlast = 0;

glm::quat Identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

}  // namespace

// The tweens turn the beam objects, so they are stopped before the base clean-up. ShowDark(false)
// undoes what skill 4 switched on, in case the hero goes in mid-blast.
void BlasterControl::OnDestroyed() {
    rotateFront_.Kill();
    rotateBack_.Kill();
    HeroActions::ShowDark(false);
    PlayerControl::OnDestroyed();
}

GameObject* BlasterControl::SpawnBullet(const ObjectTemplate* bullet, const glm::vec3& pos) {
    GameObject* shot = ObjectPool::Get().Spawn(bullet, pos);
    if (!shot) return nullptr;
    HeroActions::SetDamageSource(shot, *this);
    const bool left = HeroActions::FacingLeft(transform());
    shot->transform().localRotation = left ? Config::flipCharacter() : Identity();
    // MoveX takes its direction from the sign, so the sign has to agree with the rotation set
    // above.
    if (BulletPlayer* flight = shot->GetComponent<BulletPlayer>()) flight->MoveX(left ? -1.0f : 1.0f, kShotRange);
    return shot;
}

GameObject* BlasterControl::SpawnBulletSkill3(const glm::vec3& pos) {
    HeroActions::Play(TypeClip::blasterSkill3);
    GameObject* missile = ObjectPool::Get().Spawn(bulletSkill3, pos);
    if (!missile) return nullptr;
    // A missile lands after the skill is over, when the hero's hits are normal
    // hits again: the skill's damage goes into the normal attack so it
    // still lands with it.
    if (listSkillHero.size() > 2) attack = GetSkillDamage(listSkillHero[2]);
    if (DamageController* damage = missile->GetComponentInChildren<DamageController>(true)) damage->isSkill = true;
    HeroActions::SetDamageSource(missile, *this);
    BulletFollow* follow = missile->GetComponent<BulletFollow>();
    if (follow) follow->player = &gameObject();
    if (BulletPlayer* flight = missile->GetComponent<BulletPlayer>()) {
        // The callback runs after the rise, so it holds a handle rather than a pointer and does
        // nothing if the missile has no BulletFollow or it is gone by then.
        Handle<BulletFollow> homing(follow);
        flight->MoveY(1.0f, [homing] {
            if (BulletFollow* f = homing.Get()) f->canMove = true;
        });
    }
    return missile;
}

// Skill 3 has no sound here because SpawnBulletSkill3 plays one for each missile.
void BlasterControl::State_Start(TrackEntry& trackEntry) {
    const std::string& name = trackEntry.animationName();
    if (name == HeroActions::SkillAni(*this, 1, 0)) HeroActions::Play(TypeClip::blasterSkill1);
    else if (name == HeroActions::SkillAni(*this, 2, 0)) HeroActions::Play(TypeClip::blasterSkill2);
    else if (name == HeroActions::SkillAni(*this, 4, 0)) HeroActions::Play(TypeClip::blasterSkill4);
}

void BlasterControl::State_Event(TrackEntry& trackEntry, const AnimationEvent& e) {
    const std::string& name = trackEntry.animationName();
    const std::string& event = e.name();

    if (const int step = ComboStep(name); step >= 0) {
        if (event == eventStart) {
            canFlip = false;
            HeroActions::Play(TypeClip::blasterAtk1);
            size_t muzzle = step == 0 ? kAtk1Muzzle : kAtk2Muzzle;
            if (step == 2) {
                // Starting from false, successive third shots use points 9, 10, 9 and so on; the
                // flag changes per shot and carries over to the next combo.
                muzzle = isAtk3 ? kAtk3Bottom : kAtk3Top;
                isAtk3 = !isAtk3;
            }
            SpawnBullet(bulletAtk, HeroActions::Point(*this, muzzle));
        } else if (event == eventCall) {
            if (step == 2) HeroActions::SlowMotion(kAtk3SlowSeconds);
            else ChainCombo(trackEntry, false);
        }
    } else if (name == HeroActions::SkillAni(*this, 1, 0)) {
        if (event == eventStart) SetHitBox(kFlameBox, true);
        else if (event == eventEnd) SetHitBox(kFlameBox, false);
    } else if (name == HeroActions::SkillAni(*this, 3, 0)) {
        if (event == eventStart) {
            // The upper bound is excluded, so draws of 0 to 2 give points 3 to 5.
            const size_t pod = kFirstPod + static_cast<size_t>(Random::Get().Range(0, static_cast<int>(kPodCount)));
            SpawnBulletSkill3(HeroActions::Point(*this, pod));
        }
    } else if (name == HeroActions::SkillAni(*this, 4, 0)) {
        if (event == eventStart) {
            HeroActions::ShowDark(true);
            HeroActions::Impulse(*this, velocitySkill4);
            GameObject* blast = HeroActions::SpawnAtPoint(*this, HeroActions::SkillObject(*this, kBlast), kBlastPoint);
            HeroActions::SetDamageSource(blast, *this);
            HeroActions::StartEffect(blast, transform());
            HeroActions::Shake(1);
        } else if (event == eventCall) {
            HeroActions::Shake(0);
        }
    }

    // These tests stand outside the chain above, so the sweep does not depend on which animation
    // sends the event. The empty check keeps an unset name from matching.
    if (!eventStartRotate.empty() && event == eventStartRotate) StartRotate();
    if (!eventEndRotate.empty() && event == eventEndRotate) EndRotate();
}

void BlasterControl::State_Complete(TrackEntry& trackEntry) {
    PlayerControl::State_Complete(trackEntry);
    // A looping skill completes once per pass, so a completed pass must not end it.
    if (isSkillLoop) return;
    for (size_t k = 1; k <= 4; ++k)
        if (trackEntry.animationName() == HeroActions::SkillAni(*this, k, 0)) HeroActions::EndSkill(*this, k == 4);
}

void BlasterControl::StartRotate() {
    if (kBeamFront < triggerAtt.size() && triggerAtt[kBeamFront]) {
        SetHitBox(kBeamFront, true);
        rotateFront_ = Tween::Rotate(triggerAtt[kBeamFront], {0.0f, 0.0f, kBeamSweepZ}, timeRotate);
    }
    if (kBeamBack < triggerAtt.size() && triggerAtt[kBeamBack]) {
        SetHitBox(kBeamBack, true);
        // The y of 180 keeps this beam pointing backwards, so the same z sweeps it down on the
        // other side.
        rotateBack_ = Tween::Rotate(triggerAtt[kBeamBack], {0.0f, 180.0f, kBeamSweepZ}, timeRotate);
    }
}

void BlasterControl::EndRotate() {
    // The tweens stop first; one still running would turn the beams again after they are put back
    // to rest.
    rotateFront_.Kill();
    rotateBack_.Kill();
    if (kBeamFront < triggerAtt.size() && triggerAtt[kBeamFront])
        triggerAtt[kBeamFront]->transform().localRotation = Identity();
    if (kBeamBack < triggerAtt.size() && triggerAtt[kBeamBack])
        triggerAtt[kBeamBack]->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    SetHitBox(kBeamFront, false);
    SetHitBox(kBeamBack, false);
}

}  // namespace gb
