// How the in-level screens reach what lies outside them: the level runner
// (restart, clean up, which hero plays) and the menus (the home page, a new
// background). The scene assembly points
// the hooks at the real objects; an unset hook is simply skipped, so the
// popups work in a bare test scene and while a subsystem is missing.
#pragma once

#include <functional>
#include <string>

#include "core/EnumControl.h"

namespace gb {

class PlayerControl;

class LevelFlow {
public:
    /// The level runner's ReStartMap(heroType).
    static inline std::function<void(HeroType)> reStartMap;
    /// The level runner's CleanMap().
    static inline std::function<void()> cleanMap;
    /// The hero type of the running level.
    static inline std::function<HeroType()> heroType;
    /// The hero of the running level (may answer null).
    static inline std::function<PlayerControl*()> playerControl;
    /// Shows the home page, which hides the HUD and sets the state to menu.
    static inline std::function<void()> showHomePage;
    /// Level selection's RandBg(): a new random background.
    static inline std::function<void()> randBg;

    /// Clears every hook (tests, scene teardown).
    static void Reset();

    /// CleanMap, then ReStartMap with the running hero type.
    static void RestartLevel();
    /// CleanMap.
    static void CleanLevel();
    /// The home page; without one the state still becomes menu.
    static void ShowHome();
    static HeroType CurrentHero();
    static PlayerControl* Player();
    /// The running hero's large picture (its catalog iconBigDecription), or "".
    static std::string HeroPortrait();
};

}  // namespace gb
