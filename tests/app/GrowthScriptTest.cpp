// The equipment, bag and upgrade screens driven by UI scripts (tests/scripts),
// headless in a fresh data folder each, and what the next level makes of the
// changes: the hero's spawn numbers in the run summary.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;

using Outcome = testing_support::GameOutcome;

// Empty LC_ALL and LC_MESSAGES count as unset, so LANG decides and the machine's own language
// cannot change what the scripts see. The fixed seed keeps runs repeatable.
Outcome Run(const std::string& args) {
    return testing_support::RunGame(std::string("env LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 ") + GB_EXECUTABLE +
                                    " --headless --seed 1 " + args);
}

// The data folder outlives the run, so what a script saves is there for the next Script or
// LevelSummary call on the same folder.
Outcome Script(const TempFolder& folder, const std::string& name) {
    return Run("--data-dir " + (folder / "data") + " --script " + std::string(GB_TESTS_DIR) + "/scripts/" + name);
}

// Plays three seconds and parses from the last summary object to the end of the output. Without a
// summary the result is null, and broken JSON gives a discarded value; neither is an object, so
// check is_object() before reading fields.
nlohmann::json LevelSummary(const TempFolder& folder, int level) {
    const Outcome r = Run("--data-dir " + (folder / "data") + " --level " + std::to_string(level) +
                          " --hero Archer --autoplay --max-game-seconds 3 --summary");
    const size_t at = r.out.rfind("{\"result\"");
    return at == std::string::npos ? nlohmann::json() : nlohmann::json::parse(r.out.substr(at), nullptr, false);
}

// One bag entry as the save file spells it. The id is what a hero's slotItems refer to.
std::string Item(int kind, int grade, int id, int level, bool equip) {
    return R"({"typeItem":)" + std::to_string(kind) + R"(,"typeItemDetail":)" + std::to_string(grade) + R"(,"id":)" +
           std::to_string(id) + R"(,"level":)" + std::to_string(level) + R"(,"isEquip":)" + (equip ? "true" : "false") + "}";
}

TEST(GrowthScripts, AWornItemIsWhatTheNextLevelsHeroGetsAndTakingItOffUndoesIt) {
    TempFolder folder;
    Outcome r = Script(folder, "equip_item.script");
    ASSERT_EQ(r.status, 0) << r.out;
    // The screen showed 130 attack and 1134 hit points: the level's hero has them.
    nlohmann::json summary = LevelSummary(folder, 2);
    ASSERT_TRUE(summary.is_object()) << summary;
    // 108 of the hero's own plus 21.6 from the item is 129.6; the summary gives it unrounded,
    // where the screen shows 130.
    EXPECT_NEAR(summary.value("heroAttack", 0.0), 108.0 + 21.6, 1e-3);
    EXPECT_NEAR(summary.value("heroHp", 0.0), 1134.0, 1e-3);

    r = Script(folder, "remove_item.script");
    ASSERT_EQ(r.status, 0) << r.out;
    summary = LevelSummary(folder, 2);
    EXPECT_NEAR(summary.value("heroAttack", 0.0), 108.0, 1e-3);
}

TEST(GrowthScripts, SellingPartOfAGradeAndThenTheLastOfIt) {
    TempFolder folder;
    std::string items;
    // Five unworn items of one kind and grade, with ids 1 to 5 and levels 2 to 6.
    for (int id = 1; id <= 5; ++id) items += (items.empty() ? "" : ",") + Item(0, 1, id, 1 + id, false);
    folder.Put("data/DataItem.json", R"({"listItem":[)" + items + "]}");
    const Outcome r = Script(folder, "sell_items.script");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(nlohmann::json::parse(folder.Read("data/DataItem.json"))["listItem"].size(), 0u);
}

TEST(GrowthScripts, UpgradesAreSavedAndTheNextLevelUsesThem) {
    TempFolder folder;
    folder.Put("data/DataItem.json", R"({"listItem":[)" + Item(0, 1, 1, 1, true) + "," + Item(1, 1, 2, 9, true) + "]}");
    // The slots name bag ids 1 and 2, matching the two entries marked as worn above.
    folder.Put("data/DataHeroArcher.json",
               R"({"isUnlock":true,"currentLevel":1,"exp":0,"slotItems":[{"isSet":true,"id":1},{"isSet":true,"id":2}]})");
    const Outcome r = Script(folder, "upgrade.script");
    ASSERT_EQ(r.status, 0) << r.out;

    const auto bag = nlohmann::json::parse(folder.Read("data/DataItem.json"));
    EXPECT_EQ(bag["listItem"][0]["level"], 2);
    // The items started at levels 1 and 9, so the script raised each by one.
    EXPECT_EQ(bag["listItem"][1]["level"], 10);
    const auto skills = nlohmann::json::parse(folder.Read("data/DataSkillArcher.json"));
    EXPECT_EQ(skills["listDataSkill"][0]["level"], 2);
    // The second skill stays at level 1: an upgrade must touch only the chosen skill.
    EXPECT_EQ(skills["listDataSkill"][1]["level"], 1);

    const nlohmann::json summary = LevelSummary(folder, 1);
    ASSERT_TRUE(summary.is_object()) << summary;
    // This equals v times 1.08 to the power of the level: level 2 gives 1.1664 v, and level 10
    // about 2.159 v.
    const auto scaled = [](int level, double v) { return v * 1.08 * std::pow(1.08, level - 1); };
    // The worn sword's and ring's values, from the shipped catalog, at their new levels.
    std::ifstream catalogFile(std::string(GB_ASSETS_DIR) + "/items/ItemCatalog.json");
    const nlohmann::json catalog = nlohmann::json::parse(catalogFile);
    const nlohmann::json &sword = catalog["listWeapon"][0], &ring = catalog["listRing"][0];
    // With a zero here the crit check below would expect 0 and pass even if the summary had no
    // crit at all.
    ASSERT_GT(ring.value("critStart", 0.0), 0.0);
    EXPECT_NEAR(summary.value("heroAttack", 0.0),
                108.0 + scaled(2, sword.value("atkStart", 0.0)) + scaled(10, ring.value("atkStart", 0.0)), 1e-2);
    // The ring alone accounts for the expected crit; the sword and the hero add none.
    EXPECT_NEAR(summary.value("heroCrit", 0.0), scaled(10, ring.value("critStart", 0.0)), 1e-4);
}

}  // namespace
}  // namespace gb
