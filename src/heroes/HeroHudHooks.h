// Where the hero reaches the in-level HUD, which is built above it: its hit
// points, experience, level, portrait and the numbers of the damage it takes.
// The HUD points these at itself while it exists and unsets them when it
// goes; an unset hook means there is no HUD (a bare test scene, a tool), and
// the hero then simply shows nothing.
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace gb {

struct HeroHudHooks {
    /// The hit-point bar: `hp` of `maxHp`.
    static inline std::function<void(float hp, float maxHp)> updateHp;
    /// The experience bar: `exp` of `maxExp`.
    static inline std::function<void(float exp, float maxExp)> updateExp;
    /// The hero's level.
    static inline std::function<void(float level)> updateLevel;
    /// The hero's portrait sprite and name.
    static inline std::function<void(const std::string& icon, const std::string& name)> updateHero;
    /// A floating number of `value` hit points the hero lost, rising from
    /// world position `pos`.
    static inline std::function<void(float value, glm::vec3 pos)> effectLoseHp;

    /// Unsets every hook.
    static void Reset() {
        updateHp = nullptr;
        updateExp = nullptr;
        updateLevel = nullptr;
        updateHero = nullptr;
        effectLoseHp = nullptr;
    }
};

}  // namespace gb
