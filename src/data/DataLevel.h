// Progress of one level of a stage in "DataMap.json".
#pragma once

#include "platform/system/Json.h"

namespace gb {

struct DataLevel {
    /// Index of the level in its stage, from 0.
    int id = 0;
    /// 1 = open and selectable, 0 = locked.
    int status = 0;

    DataLevel() = default;
    DataLevel(int id, int status) : id(id), status(status) {}

    GB_JSON_RECORD(DataLevel, id, status)
};

}  // namespace gb
