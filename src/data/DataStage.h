// Progress of one stage in "DataMap.json".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/DataLevel.h"
#include "platform/system/Json.h"

namespace gb {

// Holds a stage's own open flag beside the list of its levels, each with a separate status, so
// opening a stage does not by itself open the levels inside it.
struct DataStage {
    std::string nameMap;
    bool isCompleted = false;
    /// 1 = open, 0 = locked.
    int status = 0;
    std::vector<DataLevel> dataLevel;

    DataStage() = default;
    DataStage(std::string nameMap, int status, std::vector<DataLevel> dataLevel)
        : nameMap(std::move(nameMap)), status(status), dataLevel(std::move(dataLevel)) {}

    GB_JSON_RECORD(DataStage, nameMap, isCompleted, status, dataLevel)
};

}  // namespace gb
