/*
 * Answers enemies and bosses entering the trigger with a sound and a pooled ice effect, placed at
 * the target's x and the fixed ground height and turned like the hero.
 */
#include "heroes/EffectIce.h"

#include "core/Config.h"
#include "core/EnumControl.h"
#include "heroes/EffectSkill.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/Scene.h"
#include "world/SoundManager.h"

namespace gb {

// Each activation starts with a fresh allowance, so a reused object can react again.
void EffectIce::OnEnabled() { countIce = 0; }

const Transform& EffectIce::HeroTransform() {
    if (!hero) hero = scene().FindWithTag(Config::TAG_PLAYER);
    if (GameObject* h = hero.Get()) return h->transform();
    return transform();
}

void EffectIce::OnTriggerEntered(Collider& other) {
    if (countIce >= kMaxIce) return;
    const int layer = other.gameObject().layer;
    if (layer != Layers::NameToLayer("Enemy") && layer != Layers::NameToLayer("Boss")) return;
    // Counted before the effect is looked at, so a reaction that only plays the sound still uses
    // one of the four.
    ++countIce;
    if (SoundManager::Ins) SoundManager::Ins->PlayClipSingle(TypeClip::iceBreak, 1.0f);
    if (!effect) return;
    const glm::vec3 at(other.transform().position().x, posY, 0.0f);
    GameObject* ice = ObjectPool::Get().Spawn(effect, at);
    if (!ice) return;
    if (EffectSkill* skill = ice->GetComponent<EffectSkill>()) skill->Spawn(HeroTransform());
}

}  // namespace gb
