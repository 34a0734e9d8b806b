/*
 * Turns the archer's animation callbacks into arrows, sounds and skill endings. State_Start plays
 * the opening sounds, State_Event releases arrows at the marked moments, and State_Complete closes
 * the skill. Each handler picks its case by comparing the animation name with the combo or skill
 * names. Arrows leave through SpawnBullet or FireSkillArrow, which differ in how the shooter is
 * recorded.
 */
#include "heroes/ArcherControl.h"

#include "core/Config.h"
#include "heroes/BulletPlayer.h"
#include "heroes/HeroActions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Transform.h"
#include "world/ParicleReset.h"

namespace gb {

namespace {

// Spawn points: 0–2 the combo arrows, then the four skills.
constexpr size_t kBombPoint = 3, kFirePoint = 4, kVolleyPoint = 5, kHeavyPoint = 6;
// Skill object slots.
constexpr size_t kBombArrow = 0, kFireArrow = 1, kVolleyArrow = 2, kHeavyArrow = 3;

}  // namespace

void ArcherControl::OnStart() {
    PlayerControl::OnStart();
    // Her start handler listens twice, as her sounds were authored for it.
    AddStartListener([this](TrackEntry& entry) { State_Start(entry); });
}

void ArcherControl::OnUpdate() {
    PlayerControl::OnUpdate();
    // Pinned after the base update, so the point follows her x but stays at ground height when she
    // jumps.
    if (posHero) {
        glm::vec3 p = posHero->position();
        posHero->SetPosition({p.x, kGroundY, 0.0f});
    }
}

void ArcherControl::OnDestroyed() {
    // Skill 4 turns the dark on, and she may be destroyed before that skill completes.
    HeroActions::ShowDark(false);
    PlayerControl::OnDestroyed();
}

// Spawns a pooled arrow that deals damage in her name, and returns null when the pool gives none.
// `maxDistane` counts only for angle 0; a tilted arrow flies by Move, which takes no range.
GameObject* ArcherControl::SpawnBullet(const ObjectTemplate* bullet, const glm::vec3& pos, float angle,
                                       float maxDistane) {
    GameObject* arrow = ObjectPool::Get().Spawn(bullet, pos);
    if (!arrow) return nullptr;
    if (ParicleReset* trail = arrow->GetComponent<ParicleReset>()) trail->Active();
    HeroActions::SetDamageSource(arrow, *this);
    const bool left = HeroActions::FacingLeft(transform());
    const float sign = left ? -1.0f : 1.0f;
    BulletPlayer* flight = arrow->GetComponent<BulletPlayer>();
    if (angle != 0.0f) {
        arrow->transform().SetLocalEulerAngles({0.0f, left ? 180.0f : 0.0f, angle});
        if (flight) flight->Move(sign, angle);
    } else {
        arrow->transform().localRotation = left ? Config::flipCharacter() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        if (flight) flight->MoveX(sign, maxDistane);
    }
    return arrow;
}

// Unlike SpawnBullet, this sets no damage source on the arrow, only the character on its flight
// component. An object without a BulletPlayer stays where it spawned.
void ArcherControl::FireSkillArrow(size_t slot, size_t point) {
    GameObject* arrow = HeroActions::SpawnAtPoint(*this, HeroActions::SkillObject(*this, slot), point);
    BulletPlayer* flight = arrow ? arrow->GetComponent<BulletPlayer>() : nullptr;
    if (!flight) return;
    // Only the explosion or the fire it leaves learns who shot; the arrow's
    // own hit keeps the character its template gave it.
    flight->characterController = Handle<BaseCharacterController>(this);
    const bool left = HeroActions::FacingLeft(transform());
    arrow->transform().localRotation = left ? Config::flipCharacter() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    flight->MoveX(left ? -1.0f : 1.0f, kSkillArrowRange);
}

// Skill 3 has no case here because its sound plays when the volley is released, in State_Event.
void ArcherControl::State_Start(TrackEntry& trackEntry) {
    const std::string& name = trackEntry.animationName();
    if (name == HeroActions::SkillAni(*this, 1, 0)) {
        HeroActions::Play(TypeClip::archerSkill1);
    } else if (name == HeroActions::SkillAni(*this, 2, 0)) {
        HeroActions::Play(TypeClip::archerSkill2);
    } else if (name == HeroActions::SkillAni(*this, 4, 0)) {
        HeroActions::Play(TypeClip::archerSkill4);
        HeroActions::ShowDark(true);
    }
}

void ArcherControl::State_Event(TrackEntry& trackEntry, const AnimationEvent& e) {
    const std::string& name = trackEntry.animationName();
    const std::string& event = e.name();

    // The step is negative for animations outside the combo. Otherwise it also serves as the spawn
    // point index, so combo steps 0 to 2 must match the first three points.
    if (const int step = ComboStep(name); step >= 0) {
        if (event == eventStart) {
            canFlip = false;
            HeroActions::Play(TypeClip::archerAtk1);
            SpawnBullet(bulletAtk, HeroActions::Point(*this, static_cast<size_t>(step)), 0.0f, kComboArrowRange);
        } else if (event == eventCall && step < 2) {
            ChainCombo(trackEntry);
        }
    } else if (event == eventStart) {
        if (name == HeroActions::SkillAni(*this, 1, 0)) {
            FireSkillArrow(kBombArrow, kBombPoint);
        } else if (name == HeroActions::SkillAni(*this, 2, 0)) {
            FireSkillArrow(kFireArrow, kFirePoint);
        } else if (name == HeroActions::SkillAni(*this, 3, 0)) {
            HeroActions::Play(TypeClip::archerSkill3);
            const glm::vec3 from = HeroActions::Point(*this, kVolleyPoint);
            // One arrow per angle, all from the same point. An entry of 0 would take the straight
            // path in SpawnBullet.
            for (float a : angleBullet)
                SpawnBullet(HeroActions::SkillObject(*this, kVolleyArrow), from, a, kComboArrowRange);
        } else if (name == HeroActions::SkillAni(*this, 4, 0)) {
            SpawnBullet(HeroActions::SkillObject(*this, kHeavyArrow), HeroActions::Point(*this, kHeavyPoint), 0.0f,
                        kSkillArrowRange);
            HeroActions::Impulse(*this, velocitySkill4);
        }
    }

    // Stands outside the chain above, so it can act in combo and skill animations alike. The empty
    // check keeps an unset name from matching an unnamed event.
    if (!eventSlow.empty() && event == eventSlow) {
        AddForce(velocityAtk3, velocityAtk4);
    }
}

void ArcherControl::State_Complete(TrackEntry& trackEntry) {
    PlayerControl::State_Complete(trackEntry);
    // While a skill loops, the end of one pass is not the end of the skill, so nothing is closed
    // yet.
    if (isSkillLoop) return;
    const std::string& name = trackEntry.animationName();
    if (name == HeroActions::SkillAni(*this, 1, 0) || name == HeroActions::SkillAni(*this, 2, 0)) {
        HeroActions::ShowDark(false);
        HeroActions::EndSkill(*this);
    } else if (name == HeroActions::SkillAni(*this, 3, 0)) {
        HeroActions::EndSkill(*this);
    } else if (name == HeroActions::SkillAni(*this, 4, 0)) {
        HeroActions::EndSkill(*this, true);
    }
}

}  // namespace gb
