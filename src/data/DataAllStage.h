// "DataMap.json": which stages and levels are open, and the level started last.
#pragma once

#include <utility>
#include <vector>

#include "data/DataStage.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

struct DataAllStage {
    /// Global index (from 0) of the level started last.
    int currentMapPlaying = 0;
    int currentStage = 0;
    std::vector<DataStage> listDataStage;

    DataAllStage() = default;
    DataAllStage(std::vector<DataStage> listDatamap, int currentMapPlaying)
        : currentMapPlaying(currentMapPlaying), listDataStage(std::move(listDatamap)) {}

    /// Opens the level after `level` (index within `stage`), moving on to the
    /// first level of the next stage (and opening that stage) when `level` was
    /// the last playable one, and advances MapControl's selected level by one.
    /// Past the last stage nothing changes. The caller saves the file.
    void OpenNextMap(int stage, int level);

    GB_JSON_RECORD(DataAllStage, currentMapPlaying, currentStage, listDataStage)
};

/// The checks every load of the file runs (see RecordCheck).
void CheckRecord(const Json& j, DataAllStage& v, RecordCheck& check);

}  // namespace gb
