// Holds the selected stage and level, and loads the selected level's file.
#pragma once

#include <string>

#include "level/LevelInfo.h"
#include "platform/Component.h"

namespace gb {

class MapControl : public Behaviour {
public:
    /// The single instance: the first MapControl created in the scene.
    static inline MapControl* Ins = nullptr;

    /// Global index of the selected level over all stages, from 0.
    int level = 0;
    /// Index of the selected stage, from 0.
    int stage = 0;

    /// The selected level's definition, read from its file on every call
    /// (private copy first, else the packed default, which is then copied).
    /// A level whose file is missing or broken reads as an empty level, with
    /// an error in the log.
    LevelInfo levelSelected() const;

    /// "level" + (index + 1) + ".json".
    static std::string LevelFileName(int levelIndex);
    /// The global level index of level button `button` (from 1) of `stage`.
    static int LevelIndex(int stage, int button);

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

}  // namespace gb
