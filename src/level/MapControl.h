// Holds the selected stage and level, and loads the selected level's file.
#pragma once

#include <string>

#include "level/LevelInfo.h"
#include "platform/scene/Component.h"

namespace gb {

class MapControl : public Behaviour {
public:
    /// The single instance: the first MapControl created in the scene.
    static inline MapControl* Ins = nullptr;

    /// Global index of the selected level over all stages, from 0.
    int level = 0;
    /// Index of the selected stage, from 0.
    int stage = 0;

    /// The selected level's definition as its file held it when the level
    /// started (LoadSelected), or at the first read after `level` changed.
    /// The runner reads it at every spawn and every death, so it is parsed
    /// once per start rather than at each read. A level whose file is
    /// missing or broken reads as an empty level, with an error in the log.
    const LevelInfo& levelSelected() const;
    /// Reads the selected level's file now (private copy first, else the
    /// packed default, which is then copied) and keeps it for levelSelected.
    void LoadSelected();

    /// "level" + (index + 1) + ".json".
    static std::string LevelFileName(int levelIndex);
    /// The global level index of level button `button` (from 1) of `stage`.
    static int LevelIndex(int stage, int button);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    /// `levelSelected` loads lazily, so the cache is not part of the
    /// observable state.
    mutable LevelInfo loaded_;
    /// The level index `loaded_` was read for; -1 before the first read.
    mutable int loadedLevel_ = -1;

    static LevelInfo Load(int levelIndex);
};

}  // namespace gb
