/*
 * Passes the requests of the in-level screens on to static hooks and gives a fallback where one is
 * unset. A restart cleans first and then starts again with the current hero type. The portrait
 * takes that same type through the hero catalog and ends up empty if the game, the catalog, the
 * hero or its entry is missing.
 */
#include "screens/LevelFlow.h"

#include "core/GameManager.h"
#include "data/DataControl.h"
#include "platform/system/Log.h"

namespace gb {

void LevelFlow::Reset() {
    reStartMap = nullptr;
    cleanMap = nullptr;
    heroType = nullptr;
    playerControl = nullptr;
    showHomePage = nullptr;
    randBg = nullptr;
}

void LevelFlow::CleanLevel() {
    if (cleanMap)
        cleanMap();
    else
        Log::Warning("LevelFlow: no level runner to clean the map");
}

void LevelFlow::RestartLevel() {
    CleanLevel();
    // The hero type is read after the clean-up, so the heroType hook must still answer then;
    // without that hook the restart gets HeroType::None.
    if (reStartMap)
        reStartMap(CurrentHero());
    else
        Log::Warning("LevelFlow: no level runner to restart the map");
}

void LevelFlow::ShowHome() {
    if (showHomePage) {
        showHomePage();
        return;
    }
    // The menus are not in this scene; leaving the level still ends play.
    if (GameManager::Ins) GameManager::Ins->gameState = GameState::menu;
}

HeroType LevelFlow::CurrentHero() { return heroType ? heroType() : HeroType::None; }

PlayerControl* LevelFlow::Player() { return playerControl ? playerControl() : nullptr; }

std::string LevelFlow::HeroPortrait() {
    DataControl* data = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr;
    if (!data) return {};
    const HeroType type = CurrentHero();
    if (type == HeroType::None) return {};
    if (HeroInfo* hero = data->FindHero(type)) return hero->iconBigDecription;
    Log::Warning("No hero catalog entry for hero type ", static_cast<int>(type));
    return {};
}

}  // namespace gb
