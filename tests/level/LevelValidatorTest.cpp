/*
 * Builds level JSON from small string helpers, hands it to a LevelValidator and compares the rule
 * names of the returned issues with the expected ones. The fixture wires the validator to a
 * template table holding just enemy11 and to the packed item catalog, so enemy type 1 is the one
 * type with a template. The last test runs the same validator over level files instead: first an
 * intact copy with a full table, then the copy with one level overwritten and one deleted.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ValidateLevels.h"
#include "data/DataItem.h"
#include "enemies/BossTemplates.h"
#include "enemies/EnemyTemplates.h"
#include "enemies/EnemyTemplateTable.h"
#include "level/LevelValidator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/system/Storage.h"
#include "support/HeadlessWorld.h"

namespace gb {
namespace {

// A sound two-wave level of enemy11 with its drop entry.
std::string Turn(int n) {
    std::string list;
    // The comma goes before each entry except the first, so Turn(0) yields a valid but empty
    // listEnemy, which the empty-turn case relies on.
    for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + R"({"enemyType":1,"level":1})";
    return R"({"listEnemy":[)" + list + "]}";
}
const std::string kDrop = R"([{"enemyType":1,"listItemDrop":[{"typeItem":0,"ratioDrop":10,"itemDetail":1}]}])";
std::string Level(const std::string& waves, const std::string& info = kDrop) {
    return R"({"listEnemyInfo":)" + info + R"(,"listWave":[)" + waves + "]}";
}
std::string Wave(const std::string& turns) { return R"({"turnEnemy":[)" + turns + "]}"; }

// Keeps order and duplicates, so a comparison with the expected list also fails when a rule is
// reported twice.
std::vector<std::string> Rules(const std::vector<LevelIssue>& issues) {
    std::vector<std::string> out;
    for (const LevelIssue& i : issues) out.push_back(i.rule);
    return out;
}

class LevelValidatorTest : public ::testing::Test {
protected:
    LevelValidatorTest() {
        GameObject* holder = world.scene().CreateObject("table");
        table = holder->AddComponent<EnemyTemplateTable>();
        table->listEnemy.push_back({ObjectTemplate::Register("validatorEnemy", [](Scene& s) {
                                        return ObjectTemplate::CreateRoot(s, "validatorEnemy");
                                    }),
                                    EnemyType::enemy11});
        catalog.LoadPacked();
        validator.table = table;
        validator.catalog = &catalog;
    }
    // Members are destroyed in reverse order, so the validator goes before the catalog and the
    // world whose table it points to.
    testing_support::HeadlessWorld world;
    EnemyTemplateTable* table = nullptr;
    DataItem catalog;
    LevelValidator validator;
};

TEST_F(LevelValidatorTest, EachTrapIsNamedByItsRule) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> rules;
    };
    const std::string many = Wave(Turn(4));
    // Each faulty text breaks one rule and must yield exactly that one. The sound level ends its
    // first wave with a turn of 1, so a small turn counts only when another follows it, as in 3
    // then 4. The type 2 case brings its own drop entry to keep kNoDropEntry out of the result. No
    // level number is passed, and that case's empty drop list raises no kNoDrops.
    const Case cases[] = {
        {"sound", Level(Wave(Turn(4) + "," + Turn(1)) + "," + many), {}},
        {"not JSON", "{\"listWave\": [", {LevelValidator::kParse}},
        {"wrong type", R"({"listWave": 3})", {LevelValidator::kParse}},
        {"no waves", Level(""), {LevelValidator::kNoWaves}},
        {"empty turn", Level(Wave(Turn(0))), {LevelValidator::kEmptyTurn}},
        {"small turn", Level(Wave(Turn(3) + "," + Turn(4))), {LevelValidator::kSmallTurn}},
        {"no template", Level(Wave(R"({"listEnemy":[{"enemyType":2,"level":1}]})"),
                              R"([{"enemyType":2,"listItemDrop":[]}])"),
         {LevelValidator::kNoTemplate}},
        {"no drop entry", Level(many, "[]"), {LevelValidator::kNoDropEntry}},
        {"too many waves", Level(many + "," + many + "," + many + "," + many + "," + many + "," + many),
         {LevelValidator::kTooManyWaves}},
        {"ratio", Level(many, R"([{"enemyType":1,"listItemDrop":[{"typeItem":0,"ratioDrop":101,"itemDetail":1}]}])"),
         {LevelValidator::kBadDrop}},
        {"grade", Level(many, R"([{"enemyType":1,"listItemDrop":[{"typeItem":3,"ratioDrop":5,"itemDetail":40}]}])"),
         {LevelValidator::kBadDrop}},
        {"negative wait", Level(Wave(R"({"timeStart":-1,"listEnemy":[{"enemyType":1,"level":1}]})")),
         {LevelValidator::kBadValue}},
    };
    for (const Case& c : cases) {
        const std::vector<LevelIssue> issues = validator.CheckText("level9.json", c.text);
        EXPECT_EQ(Rules(issues), c.rules) << c.what;
        // rfind with position 0 can match only at the start, so this checks the prefix "file:
        // rule: ".
        for (const LevelIssue& issue : issues) EXPECT_EQ(issue.Text().rfind("level9.json: " + issue.rule + ": ", 0), 0u);
    }
}

TEST_F(LevelValidatorTest, LevelNumberRulesWantABossAtStageEndsLevelsNearTheNumberAndSomeDrops) {
    // One text is judged under three numbers. As level 7 it lacks a boss, as level 6 its level 7
    // enemy is one off and passes, and as level 2 the gap of five is reported.
    const std::string seven = Level(Wave(R"({"listEnemy":[{"enemyType":1,"level":7}]})"));
    EXPECT_EQ(Rules(validator.CheckText("level7.json", seven, 7)), (std::vector<std::string>{LevelValidator::kNoBoss}));
    EXPECT_TRUE(validator.CheckText("level6.json", seven, 6).empty());
    EXPECT_EQ(Rules(validator.CheckText("level2.json", seven, 2)),
              (std::vector<std::string>{LevelValidator::kEnemyLevel}));
    // The enemy's level equals the level number and its drop entry exists but is empty, which
    // leaves kNoDrops as the sole issue.
    const std::string dry = Level(Wave(R"({"listEnemy":[{"enemyType":1,"level":3}]})"),
                                  R"([{"enemyType":1,"listItemDrop":[]}])");
    EXPECT_EQ(Rules(validator.CheckText("level3.json", dry, 3)), (std::vector<std::string>{LevelValidator::kNoDrops}));
}

// The shipped files, read from a copy of the assets so that one can be broken.
TEST_F(LevelValidatorTest, ShippedLevelsPassAndABrokenCopyIsNamedWithItsRule) {
    // The same templates the validator registers: every ordinary enemy and every boss.
    EnemyTemplates::RegisterFromAssets();
    BossTemplates::RegisterFromAssets();
    // A second table is used so that the fixture's one-enemy table stays as it was for the second
    // half of the test.
    EnemyTemplateTable* shipped = world.scene().CreateObject("shipped")->AddComponent<EnemyTemplateTable>();
    EnemyTemplates::FillTable(*shipped);
    testing_support::TempFolder copy;
    std::filesystem::copy(std::string(GB_ASSETS_DIR) + "/Data", copy / "Data");
    Storage storage(world.folder / "private", copy.path().string());

    validator.table = shipped;
    // Each issue becomes its own non-fatal failure, so one run lists every bad level with its
    // text.
    for (const LevelIssue& issue : validator.CheckPacked(storage, kShippedLevels)) ADD_FAILURE() << issue.Text();

    copy.Put("Data/level12.json", Level(Wave(Turn(2) + "," + Turn(5)), kDrop));
    std::filesystem::remove(copy / "Data/level20.json");
    validator.table = table;
    const std::vector<LevelIssue> issues = validator.CheckPacked(storage, kShippedLevels);
    // Searches instead of comparing the whole list, because with the one-enemy table other levels
    // may report issues of their own.
    const auto has = [&issues](const std::string& file, const char* rule) {
        return std::any_of(issues.begin(), issues.end(),
                           [&](const LevelIssue& i) { return i.file == file && i.rule == rule; });
    };
    EXPECT_TRUE(has("level12.json", LevelValidator::kSmallTurn));
    EXPECT_TRUE(has("level20.json", LevelValidator::kMissing));
}

}  // namespace
}  // namespace gb
