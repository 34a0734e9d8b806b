/*
 * Exercises how a level is picked, read and kept: stage and button give an index, the index gives
 * a file name, and the file is looked up in a private folder before the packed one. The fixture
 * puts both folders under one temporary root, so a test plants level files, asks a MapControl for
 * the selected level, then inspects the parsed result and what was left on disk. The remaining
 * tests look up enemies in a parsed level and templates in an EnemyTemplateTable, where the first
 * match counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "enemies/EnemyTemplateTable.h"
#include "level/MapControl.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;

// A level with every kind of record, posType 2 on the second enemy and
// fields left out so their defaults show.
constexpr const char* kLevel17 = R"({"level":17,
  "listEnemyInfo":[{"enemyType":3,"listItemDrop":[{"typeItem":4,"ratioDrop":30,"itemDetail":7}]}],
  "listWave":[{"id":0,"turnEnemy":[{"coinMin":2,"listEnemy":[
     {"id":0,"enemyType":21,"posType":0,"timeSpawn":0.5,"level":3,"isBoss":true},
     {"id":1,"enemyType":3,"posType":2,"timeSpawn":1.5,"level":4}]}]}]})";

/// A playable level numbered `n`: one wave, one turn, one enemy.
std::string Level(int n) {
    // The number need not match the file name, so tests use it as a marker of which file was read,
    // such as 99 inside level1.json.
    return R"({"level":)" + std::to_string(n) + R"(,"listWave":[{"id":0,"turnEnemy":[{"listEnemy":[{"enemyType":1}]}]}]})";
}

class LevelTest : public ::testing::Test {
protected:
    // Only the packed side is filled, so a test that needs a private copy writes it itself.
    LevelTest() {
        root.Put("assets/Data/level17.json", kLevel17);
        root.Put("assets/Data/level1.json", Level(1));
    }

    MapControl& Map() {
        GameObject* object = engine.scene().CreateObject("MapControl");
        return *object->AddComponent<MapControl>();
    }

    // Declared ahead of storage because storage's paths are built from it; members are destroyed
    // in reverse, so the folder outlives both storage and engine.
    TempFolder root;
    Storage storage{root / "private", root / "assets"};
    Engine engine;
};

TEST_F(LevelTest, LevelIndexAndFileName) {
    struct Case {
        int stage, button, index;
        const char* file;
    };
    // Seven buttons to a stage, counted from 1: stage 2, button 3 gives 2 * 7 + 3 - 1 = 16, and
    // the file name adds one back, level17.json.
    for (const Case& c : {Case{2, 3, 16, "level17.json"}, Case{0, 1, 0, "level1.json"}, Case{1, 1, 7, "level8.json"},
                          Case{3, 7, 27, "level28.json"}}) {
        const int index = MapControl::LevelIndex(c.stage, c.button);
        EXPECT_EQ(index, c.index) << "stage " << c.stage << " button " << c.button;
        EXPECT_EQ(MapControl::LevelFileName(index), c.file);
    }
}

TEST_F(LevelTest, SelectedLevelIsParsedWithDefaultsAndCopiedToPrivateStorage) {
    MapControl& map = Map();
    engine.StepFrames(1);
    EXPECT_EQ(MapControl::Ins, &map);
    map.stage = 2;
    map.level = MapControl::LevelIndex(2, 3);

    const LevelInfo info = map.levelSelected();
    EXPECT_EQ(info.level, 17);
    ASSERT_EQ(info.listWave.size(), 1u);
    const TurnEnemy& turn = info.listWave[0].turnEnemy.at(0);
    // kLevel17 gives this turn no timeStart, so 1.0 is the default, while coinMin 2 comes from the
    // file.
    EXPECT_FLOAT_EQ(turn.timeStart, 1.0f);
    EXPECT_EQ(turn.coinMin, 2);
    ASSERT_EQ(turn.listEnemy.size(), 2u);
    EXPECT_EQ(turn.listEnemy[0].enemyType, EnemyType::boss1);
    EXPECT_TRUE(turn.listEnemy[0].isBoss);
    EXPECT_TRUE(turn.listEnemy[0].SpawnsAtLeftGate());
    EXPECT_EQ(turn.listEnemy[1].posType, PositionType::up);
    EXPECT_FALSE(turn.listEnemy[1].SpawnsAtLeftGate());
    EXPECT_FALSE(turn.listEnemy[1].isBoss);
    EXPECT_FLOAT_EQ(turn.listEnemy[1].HP, 1.0f);
    EXPECT_EQ(turn.listEnemy[1].numberCoin, 1);
    EXPECT_EQ(turn.listEnemy[1].level, 4);

    // Reading the packed level also left an identical copy in the private folder.
    EXPECT_EQ(root.Read("private/level17.json"), kLevel17);
}

TEST_F(LevelTest, PrivateLevelFileWinsOverThePackedOne) {
    root.Put("private/level1.json", Level(99));
    MapControl& map = Map();
    EXPECT_EQ(map.levelSelected().level, 99);
}

TEST_F(LevelTest, SelectedLevelIsTheFileAsItWasWhenTheLevelStarted) {
    MapControl& map = Map();
    root.Put("private/level1.json", Level(5));
    map.LoadSelected();
    root.Put("private/level1.json", Level(6));
    EXPECT_EQ(map.levelSelected().level, 5) << "a running level keeps what it started with";

    map.LoadSelected();
    EXPECT_EQ(map.levelSelected().level, 6) << "the next start reads the file again";

    // Changing the index is enough here, with no LoadSelected call: the kept level belongs to
    // index 0, not 16.
    map.level = MapControl::LevelIndex(2, 3);
    EXPECT_EQ(map.levelSelected().level, 17) << "another selected level is read at its first use";
    map.level = 0;
    EXPECT_EQ(map.levelSelected().level, 6);
}

// A private copy that could never be won (no wave, a wave without turns, a
// turn that spawns nothing) is set aside for the packed level, logged.
TEST_F(LevelTest, AnUnwinnableLevelCopyGivesWayToThePackedLevel) {
    for (const char* copy : {"{}", R"({"level":1})", R"({"listWave":[{"id":0,"turnEnemy":[]}]})",
                             R"({"listWave":[{"turnEnemy":[{"listEnemy":[{"enemyType":0}]}]}]})"}) {
        SCOPED_TRACE(copy);
        // Each round starts with an empty private folder, so a .corrupt file or restored level
        // from the round before cannot satisfy the checks.
        std::filesystem::remove_all(root.path() / "private");
        std::filesystem::create_directories(root.path() / "private");
        root.Put("private/level1.json", copy);
        MapControl& map = Map();
        map.LoadSelected();
        // The last two copies also hold one wave, so the count alone does not tell them from the
        // packed level; the file checks below do.
        EXPECT_EQ(map.levelSelected().listWave.size(), 1u);
        EXPECT_EQ(root.Read("private/level1.json.corrupt"), copy);
        EXPECT_EQ(root.Read("private/level1.json"), Level(1));
        EXPECT_NE(Log::LastProblem().find("level1.json is unusable"), std::string::npos) << Log::LastProblem();
    }
}

TEST_F(LevelTest, LevelWithoutAnyFileReadsAsEmpty) {
    MapControl& map = Map();
    // Index 40 means level41.json, which neither folder holds.
    map.level = 40;
    const LevelInfo info = map.levelSelected();
    EXPECT_TRUE(info.listWave.empty());
    EXPECT_TRUE(info.listEnemyInfo.empty());
}

TEST_F(LevelTest, FindEnemyFindsTheFirstEntryOrNone) {
    LevelInfo level;
    ASSERT_TRUE(ParseJson(kLevel17, level));
    // A second enemy13 entry, placed after the file's own; the level of 0 and the single drop
    // below show that the earlier one is returned.
    level.listEnemyInfo.emplace_back(EnemyType::enemy13, 9, 0.0f, 0.0f);

    const EnemyInfoEditor* found = level.FindEnemy(EnemyType::enemy13);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->level, 0);
    ASSERT_EQ(found->listItemDrop.size(), 1u);
    EXPECT_EQ(found->listItemDrop[0].typeItem, TypeItem::crytal);
    EXPECT_EQ(found->listItemDrop[0].itemDetail, TypeItemDetail::Red1);
    EXPECT_EQ(level.FindEnemy(EnemyType::boss4), nullptr);
}

TEST_F(LevelTest, GetEnemyReturnsTheFirstMatchingTemplateOrNull) {
    GameObject* object = engine.scene().CreateObject("EnemyTemplateTable");
    EnemyTemplateTable& table = *object->AddComponent<EnemyTemplateTable>();
    // Only the addresses matter here; the table never looks inside a template.
    const int first = 0, second = 0;
    const auto* a = reinterpret_cast<const ObjectTemplate*>(&first);
    const auto* b = reinterpret_cast<const ObjectTemplate*>(&second);
    // enemy11 is listed twice with different templates, so getting a rather than b proves that the
    // first entry wins.
    table.listEnemy = {{a, EnemyType::enemy11}, {b, EnemyType::enemy11}, {b, EnemyType::boss2}};

    EXPECT_EQ(table.GetEnemy(EnemyType::enemy11), a);
    EXPECT_EQ(table.GetEnemy(EnemyType::boss2), b);
    EXPECT_EQ(table.GetEnemy(EnemyType::enemy62), nullptr);
    EXPECT_EQ(table.count(), 3);
}

}  // namespace
}  // namespace gb
