/*
 * Builds the starting map and coin records, writes them to the private save folder, edits or
 * deletes the saved copies, and exports a private file to a packed data folder. The create
 * commands leave an existing file alone, so resetting one means deleting it first. Exporting reads
 * the private copy, which therefore has to exist beforehand. The record builders touch no storage
 * and take their sizes and amounts from the object's public fields.
 */
#include "data/DataMapControl.h"

#include <filesystem>
#include <fstream>

#include "core/Config.h"
#include "data/Utils.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

DataAllStage DataMapControl::CreateDefaultDataMap() const {
    std::vector<DataStage> stages;
    for (int map = 0; map < numOfMap; ++map) {
        std::vector<DataLevel> levels;
        // Level 0 gets status 1 in locked stages too, so a stage opened later already has a level
        // to select. The default sizes give 4 stages with level ids 0 to 7.
        for (int id = 0; id < numOfLevel; ++id) levels.emplace_back(id, id == 0 ? 1 : 0);
        stages.emplace_back("Map" + std::to_string(map + 1), map == 0 ? 1 : 0, std::move(levels));
    }
    return DataAllStage(std::move(stages), 1);
}

DataCoin DataMapControl::CreateDefaultDataCoin() const { return DataCoin(coinStart); }

void DataMapControl::CreateDataMap() const {
    if (Storage::Get().ExistsPrivate(Config::DATA_MAP)) {
        Log::Info("File exited");
        return;
    }
    if (Utils::SaveData(Config::DATA_MAP, CreateDefaultDataMap())) Log::Info("File created ", Config::DATA_MAP);
}

void DataMapControl::CreateDataCoin() const {
    if (Storage::Get().ExistsPrivate(Config::DATA_COIN)) {
        Log::Info("File exited", Config::DATA_COIN);
        return;
    }
    if (Utils::SaveData(Config::DATA_COIN, CreateDefaultDataCoin())) Log::Info("File created ", Config::DATA_COIN);
}

void DataMapControl::OpenAllMap() const {
    DataAllStage data;
    Utils::LoadGameData(Config::DATA_MAP, data);
    for (DataStage& stage : data.listDataStage) {
        stage.status = 1;
        for (DataLevel& level : stage.dataLevel) level.status = 1;
    }
    Utils::SaveData(Config::DATA_MAP, data);
}

void DataMapControl::DeleteDataMap() const { DeleteSaved(Config::DATA_MAP); }

void DataMapControl::DeleteDataCoin() const { DeleteSaved(Config::DATA_COIN); }

void DataMapControl::DeleteSaved(const std::string& nameFile) const {
    if (!Storage::Get().ExistsPrivate(nameFile)) {
        Log::Info("File Not Found :", nameFile);
        return;
    }
    Utils::DeletFile(nameFile);
    Log::Info("Deleted file ", nameFile);
}

bool DataMapControl::CopyToPacked(const std::string& nameFile, const std::string& packedDataDir) const {
    std::optional<std::string> text = Storage::Get().ReadPrivate(nameFile);
    if (!text) {
        Log::Warning("File Not Found :", nameFile);
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(packedDataDir, ec);
    const fs::path target = fs::path(packedDataDir) / nameFile;
    // The temporary sits beside the target, for example DataMap.json.tmp, so the rename stays
    // within one directory.
    const fs::path temporary = fs::path(target).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << *text;
        out.flush();
        // Tested after the flush because buffered write errors may surface only then; a failed
        // open ends up here as well.
        if (!out) {
            Log::Error("Could not write ", temporary.string());
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before the rename; Windows can refuse to
    // rename an open file.
    fs::rename(temporary, target, ec);
    if (ec) {
        Log::Error("Could not replace ", target.string(), ": ", ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    Log::Info("Copied ", nameFile, " to ", target.string());
    return true;
}

}  // namespace gb
