// The whole game as a player starts it: the level scene with every menu
// screen on top (title, home page, level selection with its hero picker,
// the hero carousel), the local ads stand-in, the frame-rate readout and the
// developer panel, and the hooks that take the player from the home page
// into a level and back. A --script run adds the script driver and a bot
// the script can switch on.
#pragma once

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "platform/scene/Object.h"

namespace gb {

class AutoPlay;
struct CommandLine;
class FPSDisplay;
class Bag;
class Equip;
class HomePage;
class LoadingStart;
class Runtime;
class Scene;
class ScriptDriver;
class SelectHero;
class SelectLevel;
class UiCanvas;

/// Runs the game; returns the process exit status.
int RunGame(Runtime& runtime);

struct GameRun {
    /// Sorting orders of the menu's canvases.
    static constexpr int kMenuCanvasOrder = 10;
    static constexpr int kMenuPopupOrder = 150;
    static constexpr int kTitleOrder = 250;
    /// The notice of refused actions shows over every screen, the stand-in
    /// store and advert cards included.
    static constexpr int kNoticeOrder = 320;
    static constexpr int kFpsOrder = 400;

    GameScene game;
    UiCanvas* menuCanvas = nullptr;
    HomePage* home = nullptr;
    SelectLevel* selectLevel = nullptr;
    SelectHero* selectHero = nullptr;
    Equip* equip = nullptr;
    Bag* bag = nullptr;
    LoadingStart* title = nullptr;
    FPSDisplay* fps = nullptr;
    AutoPlay* bot = nullptr;

    struct Options {
        bool fps = false;
        bool dev = false;
        /// Skip the title screen (tests that start on the home page).
        bool skipTitle = false;
        /// How the local ads and store services answer (--ads, --store); defaults without.
        const CommandLine* commandLine = nullptr;
    };
    /// Builds the game into `scene` (the live engine's, with storage and settings).
    static GameRun Build(Scene& scene, const Options& options);
    /// Keeps the running hero's level and experience, as leaving the level would.
    void SaveHeroProgress() const;
    /// Unsets the hooks that point into this scene.
    static void Teardown();
};

}  // namespace gb
