// What the five hero classes do to the world at the moments of their
// animations: end a skill, shake the camera, slow time, play a sound, spawn
// a skill object at a point, push the hero, show the dark skill overlay.
// Each call is safe in a scene without the manager it reaches for (tests,
// tools): it then does nothing.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/EnumControl.h"
#include "platform/scene/Object.h"

namespace gb {

class EffectSkill;
class GameObject;
class ObjectTemplate;
class PlayerControl;
class Transform;

class HeroActions {
public:
    /// The HUD's dark full-screen overlay shown during the big skills; the
    /// scene assembly points it at the overlay object. Empty means no overlay.
    static inline Handle<GameObject> imgDark;

    /// Shows or hides `imgDark` (nothing when it is gone).
    static void ShowDark(bool show);
    /// True while `imgDark` exists and is switched on.
    static bool DarkShown();

    /// Ends the running skill: the hero may act, turn and walk again. Skill 4
    /// also hides the overlay.
    static void EndSkill(PlayerControl& hero, bool isSkill4 = false);
    /// Camera shake preset 0, 1 or 2.
    static void Shake(int index);
    /// Slow motion of `seconds` of game time.
    static void SlowMotion(float seconds);
    /// A short sound at full volume.
    static void Play(TypeClip clip);
    /// True when `character` is turned by the flip rotation (the hero faces left).
    static bool FacingLeft(const Transform& character);
    /// +1 facing right, −1 facing left.
    static float FacingSign(const Transform& character);
    /// Impulse `v` when facing right, −`v` when facing left.
    static void Impulse(PlayerControl& hero, const glm::vec2& v);
    /// Takes an instance of `source` from the pool at spawn point `index` of
    /// the hero (the hero's own position for a missing point). Null, with a
    /// log line, for a missing template.
    static GameObject* SpawnAtPoint(PlayerControl& hero, const ObjectTemplate* source, size_t index);
    /// World position of spawn point `index` (the hero's position when missing).
    static glm::vec3 Point(PlayerControl& hero, size_t index);
    /// Template `index` of the hero's skill objects, or null.
    static const ObjectTemplate* SkillObject(const PlayerControl& hero, size_t index);
    /// Points the damage controller of `object` at the hero.
    static void SetDamageSource(GameObject* object, PlayerControl& hero);
    /// Animation `j` of skill `k` (1 to 4, button order), or "" when the
    /// hero's data has none.
    static const std::string& SkillAni(const PlayerControl& hero, size_t k, size_t j);
    /// Starts the effect on `object`, facing like `character` (nothing
    /// without an effect). Returns the effect.
    static EffectSkill* StartEffect(GameObject* object, const Transform& character);
};

}  // namespace gb
