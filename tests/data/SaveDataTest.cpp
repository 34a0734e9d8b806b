/*
 * Checks how records are loaded from and saved to the private folder, with the packed assets as
 * the source of defaults. A load uses the private file, then its backup, then the packed default,
 * and writes back what it used. A save moves the previous good file to ".bak". Later tests cover
 * OpenNextMap, which also needs a live MapControl, and the DataMapControl commands that create,
 * edit and delete the same files. Each test gets its own temporary folder, so no save carries
 * over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Config.h"
#include "data/DataAllStage.h"
#include "data/DataCoin.h"
#include "data/DataMapControl.h"
#include "data/Utils.h"
#include "level/MapControl.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;

// Reads in binary so that files are compared byte for byte. A file that cannot be opened gives an
// empty string, which then fails the comparison with the expected JSON.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class SaveDataTest : public ::testing::Test {
protected:
    // The coin default of 1000 and 0 is what a load returns when neither the private file nor a
    // backup can be used.
    SaveDataTest() {
        root.Put("assets/Data/DataCoin.json", R"({"coin":1000,"gem":0})");
        root.Put("assets/Data/DataMap.json", ToJsonText(DataMapControl().CreateDefaultDataMap()));
    }

    TempFolder root;
    Storage storage{root / "private", root / "assets"};
};

TEST_F(SaveDataTest, FirstReadCopiesThePackedDefaultAndLaterReadsUseThePrivateCopy) {
    ASSERT_FALSE(root.Has("private/DataMap.json"));
    DataAllStage map;
    Utils::LoadGameData(Config::DATA_MAP, map);
    EXPECT_EQ(map.currentMapPlaying, 1);
    ASSERT_EQ(map.listDataStage.size(), 4u);
    EXPECT_EQ(root.Read("private/DataMap.json"), root.Read("assets/Data/DataMap.json"));

    // The saved value differs from the packed 1, so reading 12 shows that the private copy was
    // used.
    map.currentMapPlaying = 12;
    Utils::SaveData(Config::DATA_MAP, map);
    DataAllStage again;
    Utils::LoadGameData(Config::DATA_MAP, again);
    EXPECT_EQ(again.currentMapPlaying, 12);
}

TEST_F(SaveDataTest, LoadingFromTheResourceOverwritesThePrivateFile) {
    // A valid private file with another value is there already, which an ordinary load would have
    // kept.
    root.Put("private/DataMap.json", R"({"currentMapPlaying":20})");
    DataAllStage map;
    Utils::LoadGameDataResource(Config::DATA_MAP, map);
    EXPECT_EQ(map.currentMapPlaying, 1);
    EXPECT_EQ(root.Read("private/DataMap.json"), root.Read("assets/Data/DataMap.json"));
}

TEST_F(SaveDataTest, SavesCompactFieldOrderedJsonInBothArgumentOrdersAndKeepsDefaults) {
    Utils::SaveData(Config::DATA_COIN, DataCoin(7, 3));
    EXPECT_EQ(root.Read("private/DataCoin.json"), R"({"coin":7,"gem":3})");
    // The previous content, 7 and 3, moves to the backup when the file is overwritten.
    Utils::SaveData(DataCoin(8), std::string(Config::DATA_COIN), true);
    EXPECT_EQ(root.Read("private/DataCoin.json"), R"({"coin":8,"gem":0})");
    EXPECT_EQ(root.Read("private/DataCoin.json.bak"), R"({"coin":7,"gem":3})");

    root.Put("private/DataCoin.json", R"({"coin":5})");
    // The record starts at 99 and 99, but the missing gem ends as 0: a load starts from the
    // record's defaults and not from what the caller's object held.
    DataCoin coin(99, 99);
    Utils::LoadGameData(Config::DATA_COIN, coin);
    EXPECT_EQ(coin.coin, 5);
    EXPECT_EQ(coin.gem, 0);
}

TEST_F(SaveDataTest, BrokenFileIsRestoredFromItsBackup) {
    Utils::SaveData(Config::DATA_COIN, DataCoin(10, 1));
    // Two saves are needed: the first has no earlier file to keep, and the second leaves 10 in the
    // backup and 20 in the file.
    Utils::SaveData(Config::DATA_COIN, DataCoin(20, 2));
    root.Put("private/DataCoin.json", R"({"coin":20,"ge)");

    const int problems = Log::ProblemCount();
    DataCoin coin;
    Utils::LoadGameData(Config::DATA_COIN, coin);
    EXPECT_EQ(coin.coin, 10);
    EXPECT_EQ(coin.gem, 1);
    EXPECT_GT(Log::ProblemCount(), problems);
    // The backup's content is written back as the main file and the broken text is kept under
    // ".corrupt", so the next load needs no repair.
    EXPECT_EQ(root.Read("private/DataCoin.json"), R"({"coin":10,"gem":1})");
    EXPECT_EQ(root.Read("private/DataCoin.json.corrupt"), R"({"coin":20,"ge)");

    // A broken file is never taken as the next backup.
    root.Put("private/DataCoin.json", "garbage");
    // The garbage is overwritten by 30 but not copied to the backup, which still holds 10 and 1.
    Utils::SaveData(Config::DATA_COIN, DataCoin(30));
    EXPECT_EQ(root.Read("private/DataCoin.json.bak"), R"({"coin":10,"gem":1})");
}

TEST_F(SaveDataTest, SaveInterruptedBetweenItsRenamesIsReadFromTheBackup) {
    Utils::SaveData(Config::DATA_COIN, DataCoin(10, 1));
    Utils::SaveData(Config::DATA_COIN, DataCoin(20, 2));
    // What a crash after the old file was moved to the backup leaves.
    std::filesystem::remove(root / "private/DataCoin.json");
    // With no main file but a backup present, the backup wins over the packed default, so the
    // balance is 10 and not 1000.
    DataCoin coin;
    Utils::LoadGameData(Config::DATA_COIN, coin);
    EXPECT_EQ(coin.coin, 10);
    EXPECT_EQ(coin.gem, 1);
    EXPECT_EQ(root.Read("private/DataCoin.json"), R"({"coin":10,"gem":1})");
    EXPECT_FALSE(root.Has("private/DataCoin.json.tmp"));
}

TEST_F(SaveDataTest, BrokenFileWithoutAUsableBackupFallsBackToThePackedDefault) {
    struct Case {
        const char* name;
        const char* backup;  // null: no backup
    };
    // The third backup is valid JSON with a text where a number belongs, so parsing alone does not
    // make a backup usable.
    for (const Case& c : {Case{"no backup", nullptr}, Case{"broken backup", "{"},
                          Case{"backup of the wrong shape", R"({"coin":"lots"})"}}) {
        SCOPED_TRACE(c.name);
        // Clears the file and backup the previous case left behind, since all cases share one
        // folder.
        Utils::DeletFile(Config::DATA_COIN);
        root.Put("private/DataCoin.json", R"([1,2)");
        if (c.backup) root.Put("private/DataCoin.json.bak", c.backup);

        // Starts from 5 and 5 so that values left untouched cannot pass for the packed default.
        DataCoin coin(5, 5);
        Utils::LoadGameData(Config::DATA_COIN, coin);
        EXPECT_EQ(coin.coin, 1000);
        EXPECT_EQ(coin.gem, 0);
        EXPECT_EQ(root.Read("private/DataCoin.json.corrupt"), "[1,2");
        EXPECT_EQ(root.Read("private/DataCoin.json"), R"({"coin":1000,"gem":0})");
    }
}

TEST_F(SaveDataTest, MissingPackedDefaultIsAnErrorNamingTheResource) {
    DataCoin coin(4, 4);
    try {
        // There is neither a private file nor a packed default, so the load throws. The caller's
        // record keeps its 4 and 4, and no private file is created.
        Utils::LoadGameData("DataShop.json", coin);
        FAIL() << "expected DataLoadError";
    } catch (const DataLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("Data/DataShop"), std::string::npos) << e.what();
    }
    EXPECT_EQ(coin.coin, 4);
    EXPECT_FALSE(root.Has("private/DataShop.json"));

    root.Put("assets/Data/DataBroken.json", "{");
    // A packed default that cannot be parsed throws too, as there is nothing further to fall back
    // on.
    EXPECT_THROW(Utils::LoadGameDataResource("DataBroken.json", coin), DataLoadError);
}

TEST_F(SaveDataTest, DeletingRemovesTheFileAndItsBackupAndIgnoresMissingFiles) {
    Utils::SaveData(Config::DATA_COIN, DataCoin(1));
    Utils::SaveData(Config::DATA_COIN, DataCoin(2));
    Utils::DeletFile(Config::DATA_COIN);
    EXPECT_FALSE(root.Has("private/DataCoin.json"));
    EXPECT_FALSE(root.Has("private/DataCoin.json.bak"));
    // Deleting again, or deleting a name that never existed, must not throw.
    Utils::DeletFile(Config::DATA_COIN);
    Utils::DeletFile("never-written.json");
}

TEST_F(SaveDataTest, OpenNextMapUnlocksTheNextLevelOrStage) {
    Engine engine;
    MapControl& mapControl = *engine.scene().CreateObject("MapControl")->AddComponent<MapControl>();
    // One frame has to run before MapControl::Ins is relied on; OpenNextMap is given no
    // MapControl, yet its level changes below.
    engine.StepFrames(1);
    ASSERT_EQ(MapControl::Ins, &mapControl);

    struct Case {
        int levelsPerStage, stage, level;
        int openedStage, openedLevel;  // -1: nothing opens
    };
    // The step to the next stage comes one entry before the end: with 7 entries, level 2 opens 3,
    // but level 5 opens stage 1, level 0. With 8 entries that happens at level 6. On the last
    // stage, 3, nothing opens, and stage 4 is outside the list.
    const Case cases[] = {
        {7, 0, 2, 0, 3},  {7, 0, 5, 1, 0},  {7, 3, 5, -1, -1}, {7, 4, 0, -1, -1},
        {8, 0, 5, 0, 6},  {8, 0, 6, 1, 0},  {8, 2, 6, 3, 0},   {8, 3, 6, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levelsPerStage << " entries, OpenNextMap(" << c.stage << ", " << c.level
                                        << ")");
        DataMapControl authoring;
        authoring.numOfLevel = c.levelsPerStage;
        const DataAllStage before = authoring.CreateDefaultDataMap();
        DataAllStage map = before;
        // The component is shared by all cases, so its level is set back before each one.
        mapControl.level = 10;

        map.OpenNextMap(c.stage, c.level);

        // Changes just the two expected fields in a copy and compares the whole JSON, so an
        // unwanted change anywhere else in the map fails too.
        DataAllStage expected = before;
        if (c.openedStage >= 0) {
            expected.listDataStage[c.openedStage].status = 1;
            expected.listDataStage[c.openedStage].dataLevel[c.openedLevel].status = 1;
        }
        EXPECT_EQ(ToJsonText(map), ToJsonText(expected));
        // The level goes up by one when something opens and stays put otherwise.
        EXPECT_EQ(mapControl.level, c.openedStage >= 0 ? 11 : 10);
    }
}

TEST_F(SaveDataTest, ShippedDefaultsAreWhatTheAuthoringCommandsProduce) {
    const DataMapControl authoring;
    // Compared byte for byte, so a change to the authoring defaults also needs the shipped files
    // to be written again.
    EXPECT_EQ(ReadFile(GB_ASSETS_DIR "/Data/DataMap.json"), ToJsonText(authoring.CreateDefaultDataMap()));
    EXPECT_EQ(ReadFile(GB_ASSETS_DIR "/Data/DataCoin.json"), ToJsonText(authoring.CreateDefaultDataCoin()));

    const DataAllStage map = authoring.CreateDefaultDataMap();
    ASSERT_EQ(map.listDataStage.size(), 4u);
    for (size_t s = 0; s < map.listDataStage.size(); ++s) {
        const DataStage& stage = map.listDataStage[s];
        EXPECT_EQ(stage.nameMap, "Map" + std::to_string(s + 1));
        EXPECT_EQ(stage.status, s == 0 ? 1 : 0);
        ASSERT_EQ(stage.dataLevel.size(), 8u);
        for (size_t l = 0; l < stage.dataLevel.size(); ++l) {
            EXPECT_EQ(stage.dataLevel[l].id, static_cast<int>(l));
            // Level 0 is open in locked stages too, so opening a stage makes its first level
            // playable without a further change.
            EXPECT_EQ(stage.dataLevel[l].status, l == 0 ? 1 : 0);
        }
    }
}

TEST_F(SaveDataTest, AuthoringCommandsEditTheSavedFiles) {
    const DataMapControl authoring;
    root.Put("private/DataCoin.json", R"({"coin":3,"gem":3})");
    // Creating does not overwrite an existing save; the defaults appear only after the old file is
    // deleted.
    authoring.CreateDataCoin();
    EXPECT_EQ(root.Read("private/DataCoin.json"), R"({"coin":3,"gem":3})");
    authoring.DeleteDataCoin();
    EXPECT_FALSE(root.Has("private/DataCoin.json"));
    authoring.CreateDataCoin();
    EXPECT_EQ(root.Read("private/DataCoin.json"), R"({"coin":1000,"gem":0})");

    authoring.CreateDataMap();
    // Works on the saved map, which is why the map is created first and loaded again to see the
    // result.
    authoring.OpenAllMap();
    DataAllStage map;
    Utils::LoadGameData(Config::DATA_MAP, map);
    for (const DataStage& stage : map.listDataStage) {
        EXPECT_EQ(stage.status, 1);
        for (const DataLevel& level : stage.dataLevel) EXPECT_EQ(level.status, 1);
    }

    // Copies the private save, with all stages open, into a folder that does not exist yet. A name
    // with no private file returns false.
    ASSERT_TRUE(authoring.CopyToPacked(Config::DATA_MAP, root / "project/Data"));
    EXPECT_EQ(root.Read("project/Data/DataMap.json"), root.Read("private/DataMap.json"));
    EXPECT_FALSE(authoring.CopyToPacked("missing.json", root / "project/Data"));

    authoring.DeleteDataMap();
    EXPECT_FALSE(root.Has("private/DataMap.json"));
    authoring.DeleteDataMap();
}

}  // namespace
}  // namespace gb
