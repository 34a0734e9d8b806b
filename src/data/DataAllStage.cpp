#include "data/DataAllStage.h"

#include "data/DataHooks.h"
#include "platform/system/Log.h"

namespace gb {

void DataAllStage::OpenNextMap(int stage, int level) {
    const int stageCount = static_cast<int>(listDataStage.size());
    if (stage >= stageCount) {
        Log::Info("full map");
        return;
    }
    if (stage < 0) {
        Log::Warning("OpenNextMap: no stage ", stage);
        return;
    }

    // The last entry of a stage is a step-over slot: reaching it means the
    // stage's playable levels are done and the next stage opens instead.
    const int n = static_cast<int>(listDataStage[stage].dataLevel.size());
    ++level;
    if (level >= n - 1) {
        ++stage;
        if (stage >= stageCount) return;
        listDataStage[stage].status = 1;
        level = 0;
    }

    std::vector<DataLevel>& levels = listDataStage[stage].dataLevel;
    if (level < 0 || level >= static_cast<int>(levels.size())) {
        Log::Warning("OpenNextMap: stage ", stage, " has no level ", level);
        return;
    }
    levels[level].status = 1;

    if (DataHooks::selectNextLevel)
        DataHooks::selectNextLevel();
    else
        Log::Warning("OpenNextMap: no MapControl to advance the selected level");
}

}  // namespace gb
