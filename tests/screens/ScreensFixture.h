// A level's screens without a level: the game singleton with the shipped hero
// and item catalogs, the map holder, the game canvas with its popups, and
// LevelFlow hooks that record what the popups asked of the level runner and
// the menus. The game is "playing" Tempest on the first level.
#pragma once

#include <string>
#include <vector>

#include "core/AdsHooks.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "level/MapControl.h"
#include "platform/input/InputBackendHeadless.h"
#include "platform/input/InputSystem.h"
#include "platform/animation/SkeletonData.h"
#include "platform/animation/SkeletonSystem.h"
#include "platform/scene/Time.h"
#include "platform/input/VirtualButtons.h"
#include "platform/system/AdsService.h"
#include "screens/CanvasGamePlay.h"
#include "screens/Gameover.h"
#include "screens/LevelFlow.h"
#include "screens/Pause.h"
#include "screens/PopupControl.h"
#include "screens/Win.h"
#include "support/HeadlessWorld.h"

namespace gb::test {

struct ScreensWorld : testing_support::HeadlessWorld {
    InputBackendHeadless input;
    InputSystem inputSystem{input};
    SkeletonSystem skeletons{&engine};
    GameManager* game = nullptr;
    MapControl* map = nullptr;
    CanvasGamePlay* canvas = nullptr;
    PopupControl* popups = nullptr;
    /// What the popups asked for, in order: "clean", "restart:<hero>", "home", "randBg".
    std::vector<std::string> calls;

    ScreensWorld() {
        SkeletonData::SetDirectory(std::string(GB_ASSETS_DIR) + "/skeletons");
        engine.AddSystem(&inputSystem, InputSystem::kOrder);
        GameObject* managers = scene().CreateObject("game");
        game = managers->AddComponent<GameManager>();
        game->dataControl = managers->AddComponent<DataControl>();
        map = managers->AddComponent<MapControl>();
        canvas = CanvasGamePlay::Create(scene());
        popups = canvas->popupControl.Get();
        game->gameState = GameState::playing;

        LevelFlow::cleanMap = [this] { calls.push_back("clean"); };
        LevelFlow::reStartMap = [this](HeroType h) { calls.push_back("restart:" + std::to_string(int(h))); };
        LevelFlow::heroType = [] { return HeroType::Tempest; };
        LevelFlow::showHomePage = [this] {
            calls.push_back("home");
            game->gameState = GameState::menu;
        };
        LevelFlow::randBg = [this] { calls.push_back("randBg"); };
        Step(1);
    }
    ~ScreensWorld() {
        LevelFlow::Reset();
        AdsHooks::Reset();
        scene().DestroyAll();
        engine.RemoveSystem(&inputSystem);
        VirtualButtons::Clear();
        Time::SetTimeScale(1.0f);
    }

    Win& win() { return *popups->win.Get(); }
    Gameover& gameover() { return *popups->gameover.Get(); }
    Pause& pause() { return *popups->pause.Get(); }
    static bool Shown(const Component& popup) { return popup.gameObject().activeSelf(); }
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace gb::test
