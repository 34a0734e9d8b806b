// Authoring commands for the default save files: they build the packed
// copies of "DataMap.json" and "DataCoin.json" and edit or delete the saved
// ones while testing. Not used during play.
#pragma once

#include <string>

#include "data/DataAllStage.h"
#include "data/DataCoin.h"

namespace gb {

class DataMapControl {
public:
    /// Entries per stage: the seven playable levels plus the one the
    /// unlocking rule steps onto, so winning the seventh moves to the next stage.
    int numOfLevel = 8;
    int numOfMap = 4;
    int coinStart = 1000;

    /// Stages "Map1"…; stage 0 open, level 0 of every stage open, everything
    /// else locked; `currentMapPlaying` 1.
    DataAllStage CreateDefaultDataMap() const;
    /// `coinStart` coins and no gems.
    DataCoin CreateDefaultDataCoin() const;

    /// Writes the default "DataMap.json" into the private folder unless one exists.
    void CreateDataMap() const;
    /// Writes the default "DataCoin.json" into the private folder unless one exists.
    void CreateDataCoin() const;
    /// Opens every stage and level of the saved "DataMap.json".
    void OpenAllMap() const;
    void DeleteDataMap() const;
    void DeleteDataCoin() const;
    /// Copies the private file `nameFile` into `packedDataDir` (the project's
    /// assets/Data folder), replacing the file there atomically.
    bool CopyToPacked(const std::string& nameFile, const std::string& packedDataDir) const;

private:
    void DeleteSaved(const std::string& nameFile) const;
};

}  // namespace gb
