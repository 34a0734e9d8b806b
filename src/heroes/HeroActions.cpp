/*
 * Shared steps for hero skills: finding animation names, spawn points and skill objects, spawning
 * and starting effects, and triggering camera, time and sound reactions. A typical path spawns an
 * object at a point, names the hero as its damage source and starts its effect. Missing pieces
 * lead to a null result, an empty name, a fallback or no action, so a badly set up skill does less
 * instead of stopping the game.
 */
#include "heroes/HeroActions.h"

#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "heroes/BulletPlayer.h"
#include "heroes/EffectSkill.h"
#include "heroes/PlayerControl.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Transform.h"
#include "world/CameraControl.h"
#include "world/SoundManager.h"

namespace gb {

void HeroActions::ShowDark(bool show) {
    if (GameObject* dark = imgDark.Get()) dark->SetActive(show);
}

bool HeroActions::DarkShown() {
    const GameObject* dark = imgDark.Get();
    return dark && dark->activeSelf();
}

// Puts the hero's action flags back after a skill; the dark screen is touched only when isSkill4
// is set.
void HeroActions::EndSkill(PlayerControl& hero, bool isSkill4) {
    hero.isAttacking = false;
    hero.canFlip = true;
    hero.isSkill = false;
    hero.isCantMoveAttack = true;
    if (isSkill4) ShowDark(false);
}

void HeroActions::Shake(int index) {
    if (GameManager::Ins)
        if (CameraControl* camera = GameManager::Ins->cameraControl.Get()) camera->Shake(index);
}

void HeroActions::SlowMotion(float seconds) {
    if (GameManager::Ins)
        if (TimerManager* timer = GameManager::Ins->timerManager.Get()) timer->DoSlowmotion(seconds);
}

void HeroActions::Play(TypeClip clip) {
    if (SoundManager::Ins) SoundManager::Ins->PlayClipSingle(clip, 1.0f);
}

// Any non-zero y counts as left, with no tolerance for tiny values.
bool HeroActions::FacingLeft(const Transform& character) { return character.localRotation.y != 0.0f; }

float HeroActions::FacingSign(const Transform& character) { return FacingLeft(character) ? -1.0f : 1.0f; }

void HeroActions::Impulse(PlayerControl& hero, const glm::vec2& v) { hero.AddForce(v, -v); }

glm::vec3 HeroActions::Point(PlayerControl& hero, size_t index) {
    // An index past the end and an empty slot are treated alike: both fall through to the hero's
    // own position.
    if (index < hero.posCallEffectSkill.size() && hero.posCallEffectSkill[index])
        return hero.posCallEffectSkill[index]->position();
    Log::Warning("Hero ", hero.gameObject().name, " has no spawn point ", index, "; using its own position");
    return hero.transform().position();
}

const ObjectTemplate* HeroActions::SkillObject(const PlayerControl& hero, size_t index) {
    return index < hero.listObjectSkill.size() ? hero.listObjectSkill[index] : nullptr;
}

GameObject* HeroActions::SpawnAtPoint(PlayerControl& hero, const ObjectTemplate* source, size_t index) {
    if (!source) {
        Log::Warning("Hero ", hero.gameObject().name, " has no skill object for spawn point ", index);
        return nullptr;
    }
    // The result may be null; SetDamageSource and StartEffect both accept that, so callers can
    // pass it straight on.
    return ObjectPool::Get().Spawn(source, Point(hero, index));
}

void HeroActions::SetDamageSource(GameObject* object, PlayerControl& hero) {
    BulletPlayer::SetDamageSource(object, Handle<BaseCharacterController>(&hero));
}

const std::string& HeroActions::SkillAni(const PlayerControl& hero, size_t k, size_t j) {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    // Skills count from 1 and names from 0: k = 2, j = 0 reads the first name of aniSkill[1]. The
    // k == 0 test also keeps k - 1 from wrapping round.
    if (k == 0 || k > hero.aniSkill.size()) return none;
    const auto& names = hero.aniSkill[k - 1].nameSkill;
    return j < names.size() ? names[j] : none;
}

EffectSkill* HeroActions::StartEffect(GameObject* object, const Transform& character) {
    EffectSkill* effect = object ? object->GetComponent<EffectSkill>() : nullptr;
    if (effect) effect->Spawn(character);
    else if (object) Log::Warning("Skill object ", object->name, " has no effect to start");
    return effect;
}

}  // namespace gb
