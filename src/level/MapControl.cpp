/*
 * Keeps one parsed copy of the selected level and reloads it when the selected index no longer
 * matches the cached one. The first instance also installs the hook that advances the selection.
 */
#include "level/MapControl.h"

#include <exception>

#include "data/DataHooks.h"
#include "data/Utils.h"
#include "platform/system/Log.h"

namespace gb {

namespace {
constexpr int kLevelsPerStage = 7;
}

const LevelInfo& MapControl::levelSelected() const {
    // A failed load is cached as well: the empty level is kept and the file is not tried again
    // until the index changes or LoadSelected is called.
    if (loadedLevel_ != level) {
        loaded_ = Load(level);
        loadedLevel_ = level;
    }
    return loaded_;
}

void MapControl::LoadSelected() {
    loaded_ = Load(level);
    loadedLevel_ = level;
}

LevelInfo MapControl::Load(int levelIndex) {
    const std::string name = LevelFileName(levelIndex);
    LevelInfo info;
    try {
        Utils::LoadGameData(name, info);
    } catch (const std::exception& e) {
        Log::Error("MapControl: cannot load the selected level: ", e.what());
        // Returns a fresh level, since info may be half filled when the load throws.
        return LevelInfo{};
    }
    return info;
}

std::string MapControl::LevelFileName(int levelIndex) { return "level" + std::to_string(levelIndex + 1) + ".json"; }

// Stage 2, button 3 gives 3 + 14 - 1 = 16, whose file is level17.json.
int MapControl::LevelIndex(int stage, int button) { return button + stage * kLevelsPerStage - 1; }

void MapControl::OnCreated() {
    if (Ins) return;
    Ins = this;
    DataHooks::selectNextLevel = [] {
        if (Ins) ++Ins->level;
    };
}

void MapControl::OnDestroyed() {
    // A later duplicate never took over Ins or the hook, so it must not clear them.
    if (Ins != this) return;
    Ins = nullptr;
    DataHooks::selectNextLevel = nullptr;
}

}  // namespace gb
