// The tuning files of enemies, bosses, skills, pickups and rewards checked as
// they load: a record no part of the game can use falls back to its defaults
// with one log line naming the file and the first field at fault, a value
// merely out of range is clamped with a log line, and the game carries on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Boss2.h"
#include "enemies/BossTemplates.h"
#include "enemies/EnemyShoot.h"
#include "enemies/EnemyTemplates.h"
#include "heroes/EffectSkill.h"
#include "heroes/SkillTuning.h"
#include "platform/scene/ObjectPool.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"
#include "screens/RewardAmounts.h"
#include "support/HeadlessWorld.h"
#include "support/JsonRecord.h"
#include "support/TempFolder.h"
#include "world/PickupTemplates.h"

namespace gb {
namespace {

using testing_support::Fields;
using testing_support::Record;

/// A record with one field changed, and what the log line about it must say.
struct Case {
    // The field to replace in an otherwise good record. Its value is raw JSON text, so a string
    // must bring its own quotes, as "\"lots\"" does, while a number or list is written bare.
    std::string field;
    std::string value;
    // Only a part of the logged text is needed, because it is searched for as a substring. A case
    // may give the full reason or just the field name.
    std::string line;
};

/// Exactly one problem logged since `before`, naming `file` and `what`.
void ExpectOneLine(int before, const std::string& file, const std::string& what) {
    // The count is compared exactly, so a loader that reports the same fault twice fails as surely
    // as a silent one. The counter keeps running between cases, so callers must read it just
    // before the load they are checking.
    EXPECT_EQ(Log::ProblemCount(), before + 1);
    EXPECT_NE(Log::LastProblem().find(file), std::string::npos) << Log::LastProblem();
    EXPECT_NE(Log::LastProblem().find(what), std::string::npos) << Log::LastProblem();
}

TEST(TuningChecks, TheShippedFilesLoadWithoutALogLine) {
    testing_support::HeadlessWorld world;
    // Read after the world is set up, so only lines logged by the loaders below are counted.
    const int problems = Log::ProblemCount();
    // The number of enemy types in the shipped file is pinned here, and that of the bosses on the
    // next line. Adding or removing a shipped type means changing the number as well.
    EXPECT_EQ(EnemyTemplates::RegisterFromAssets(), 20);
    EXPECT_EQ(BossTemplates::RegisterFromAssets(), 4);
    EnemyTemplates::CheckAllKinds();  // each type against its kind and rig
    EXPECT_FALSE(SkillTuning::Load().effects.empty());
    PickupTemplates::LoadTuning();
    RewardAmounts::Load();
    EXPECT_EQ(Log::ProblemCount(), problems) << Log::LastProblem();
}

// A record that passes every check, so a case that changes one field has only that field to blame.
// Its bullet name must match the key EnemyFile writes under "bullets".
const Fields kShooter = {{"kind", "\"EnemyShoot\""}, {"skeleton", "\"enemies/enemy13\""}, {"hpStart", "200"},
                         {"atkStart", "30"}, {"aniDie", "\"death\""}, {"eventAtt1", "\"shoot\""},
                         {"eventAtt2", "\"\""}, {"bullet", "\"testBullet\""}, {"moveBullet", "1"}};
const Fields kBullet = {{"moveBullet", "1"}, {"radius", "0.3"}, {"timeMove", "0.5"}, {"typeClip", "57"}};

/// An enemy file of a good enemy12 and the given enemy13 and bullet.
Json EnemyFile(const std::string& enemy13, const std::string& bullet = Record(kBullet, "", "")) {
    // The file is put together as text and then parsed, so both arguments must be complete JSON
    // values. enemy12 is good in every file made here and serves as the control beside a broken
    // enemy13.
    return Json::parse(R"({"types":{"enemy12":)" + Record(kShooter, "", "") + R"(,"enemy13":)" + enemy13 +
                       R"(},"bullets":{"testBullet":)" + bullet + "}}");
}

TEST(TuningChecks, AnEnemyOrBulletNoneCouldUseIsPutOnItsDefaults) {
    // A default-constructed tuning is the yardstick, so the built-in numbers can change without
    // touching this test.
    const EnemyTuning defaults;
    const Case enemies[] = {
        {"hpStart", "0", "enemy13 is unusable (hpStart: 0 is not above 0)"},
        {"hpStart", "-40", "hpStart: -40 is not above 0"},
        {"moveBullet", "2", "moveBullet: 2 is outside 0 to 1"},
        {"bodySize", "[0, 1.4]", "bodySize[0]: 0 is not above 0"},
        {"mass", "-1", "mass: -1 is not above 0"},
        {"scaleBoss", "0", "scaleBoss"},
        {"hpStart", "\"lots\"", "enemy13 is unusable"},  // the reader refuses it
    };
    for (const Case& c : enemies) {
        SCOPED_TRACE(c.field + "=" + c.value);
        const Json file = EnemyFile(Record(kShooter, c.field, c.value));
        const int problems = Log::ProblemCount();
        const EnemyTuning t = EnemyTemplates::Resolve(EnemyType::enemy13, &file, nullptr);
        ExpectOneLine(problems, "enemies/enemies", c.line);
        EXPECT_EQ(t.kind, defaults.kind);
        EXPECT_FLOAT_EQ(t.hpStart, defaults.hpStart);
        EXPECT_EQ(t.skeleton, "enemies/enemy13") << "still drawn with its own rig";
        // enemy12 stands in the same file as the broken record. Getting 200, the hpStart of
        // kShooter, shows that a fault in one record does not throw its neighbours back to their
        // defaults.
        EXPECT_FLOAT_EQ(EnemyTemplates::Resolve(EnemyType::enemy12, &file, nullptr).hpStart, 200.0f);
        EXPECT_EQ(Log::ProblemCount(), problems + 1) << "the good enemy loads silently";
    }
    const EnemyBulletTuning bulletDefaults;
    // typeClip is tried one step past each end of its range, with 77 and -1 against 0 to 76. The
    // shorter lines name just the field and leave the wording of the reason open.
    const Case bullets[] = {
        {"radius", "0", "testBullet is unusable (radius: 0 is not above 0)"},
        {"typeClip", "77", "typeClip: 77 is outside 0 to 76"},
        {"typeClip", "-1", "typeClip"},
        {"moveBullet", "-1", "moveBullet"},
        {"mass", "0", "mass"},
    };
    for (const Case& c : bullets) {
        SCOPED_TRACE(c.field + "=" + c.value);
        const Json file = EnemyFile(Record(kShooter, "", ""), Record(kBullet, c.field, c.value));
        const int problems = Log::ProblemCount();
        const EnemyBulletTuning t = EnemyTemplates::ResolveBullet("testBullet", &file);
        ExpectOneLine(problems, "enemies/enemies", c.line);
        // One bad field costs the whole bullet record. In the typeClip cases the file's radius is
        // a valid 0.3, yet the radius is still expected to be the default, and likewise typeClip
        // in the radius case.
        EXPECT_FLOAT_EQ(t.radius, bulletDefaults.radius);
        EXPECT_EQ(t.typeClip, bulletDefaults.typeClip);
    }

    // The level still gets both enemies, the broken one on its defaults.
    testing_support::HeadlessWorld world;
    // Two separate records are broken at once, the enemy13 type and the bullet that enemy12 fires.
    // RegisterAll takes text rather than parsed JSON, hence the dump.
    const std::string text = EnemyFile(Record(kShooter, "hpStart", "0"), Record(kBullet, "radius", "0")).dump();
    const int problems = Log::ProblemCount();
    // Both types count, including the one on its defaults. The bullet is not part of this number.
    EXPECT_EQ(EnemyTemplates::RegisterAll(text, ""), 2);
    // One line for enemy13 and one for testBullet. Both enemy records name that bullet, but its
    // fault must not be logged once for each user.
    EXPECT_EQ(Log::ProblemCount(), problems + 2);
    GameObject* shooter = ObjectPool::Get().Spawn(ObjectTemplate::Find("enemy12"), {0.0f, 0.0f, 0.0f});
    ASSERT_NE(shooter, nullptr);
    ASSERT_NE(shooter->GetComponent<EnemyShoot>(), nullptr);
    // enemy12 itself is good but its bullet record is not. The shooter must still hold a bullet
    // template, built from the bullet defaults, rather than null.
    EXPECT_NE(shooter->GetComponent<EnemyShoot>()->bullet, nullptr);
    EXPECT_NE(ObjectPool::Get().Spawn(ObjectTemplate::Find("enemy13"), {0.0f, 0.0f, 0.0f}), nullptr);
}

TEST(TuningChecks, EnemyValuesOutOfRangeAreClampedWithALogLine) {
    struct Clamp {
        const char* field;
        const char* value;
        // A plain function pointer, which the lambdas below convert to only because they capture
        // nothing. A case that needs a capture would need another type here.
        float (*read)(const EnemyTuning&);
        float expected;
    };
    // Each expected number is the limit nearest to the bad value: 3 becomes 1, -1 becomes 0 and
    // 1e30 becomes 600. 1e30 still fits in a float, so it tests the upper limit and not a failed
    // read. A negative atkStart is merely clamped, whereas a negative hpStart makes the record
    // unusable.
    const Clamp cases[] = {
        {"critRate", "3", [](const EnemyTuning& t) { return t.critRate; }, 1.0f},
        {"timeAttack", "-1", [](const EnemyTuning& t) { return t.timeAttack; }, 0.0f},
        {"timeAttack", "1e30", [](const EnemyTuning& t) { return t.timeAttack; }, 600.0f},
        {"throwOut", "[-2, 1]", [](const EnemyTuning& t) { return t.throwOut[0]; }, 0.0f},
        {"ofssetY", "-1e30", [](const EnemyTuning& t) { return t.ofssetY; }, -1000.0f},
        {"atkStart", "-5", [](const EnemyTuning& t) { return t.atkStart; }, 0.0f},
    };
    for (const Clamp& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        const Json file = EnemyFile(Record(kShooter, c.field, c.value));
        const int problems = Log::ProblemCount();
        const EnemyTuning t = EnemyTemplates::Resolve(EnemyType::enemy13, &file, nullptr);
        // The line must name the record as well as the field. For throwOut the text ends before
        // any index, so "enemy13.throwOut" matches whichever element the line goes on to name.
        ExpectOneLine(problems, "enemies/enemies", std::string("enemy13.") + c.field);
        EXPECT_FLOAT_EQ(c.read(t), c.expected);
        EXPECT_FLOAT_EQ(t.hpStart, 200.0f) << "the rest of the record stands";
    }
}

const Fields kBoss = {{"kind", "\"Boss2\""}, {"hpStart", "500"}, {"listRatioSkill", "[0.75, 0.5, 0.25]"}};
// Two hit boxes and two start events stay below the limit of three, so the unchanged effect loads
// without a line.
const Fields kEffect = {{"kind", "\"EffectSkillTrigger\""},
                        {"nameAni", "\"spin\""},
                        {"hitBoxes", R"([{"size":[1,1]},{"size":[1,1]}])"},
                        {"eventStart", R"(["a","b"])"}};

TEST(TuningChecks, ABrokenBossRecordFallsBackAndTheBossStillFights) {
    // Starts with one entry and the loop adds sixteen more, giving 17, just one above the limit of
    // 16. Every ratio is a valid 0.5, so the length is the only fault.
    std::string many = "[0.5";
    for (int i = 1; i < 17; ++i) many += ",0.5";
    many += "]";
    const Case bosses[] = {
        {"listRatioSkill", many, "boss2 is unusable (listRatioSkill: has 17 entries, at most 16)"},
        {"hpStart", "0", "boss2 is unusable (hpStart: 0 is not above 0)"},
        {"barScale", "[1, \"big\"]", "boss2 is unusable"},
    };
    for (const Case& c : bosses) {
        // The label is cut to 20 characters because the 17-entry list would swamp the failure
        // message. Shorter values are shown whole.
        SCOPED_TRACE(c.field + "=" + c.value.substr(0, 20));
        testing_support::HeadlessWorld world;
        const std::string text = R"({"types":{"boss2":)" + Record(kBoss, c.field, c.value) + "}}";
        const int problems = Log::ProblemCount();
        // An unusable boss record is still registered and counted. A result of 0 would mean that a
        // level asking for boss2 finds no template.
        ASSERT_EQ(BossTemplates::RegisterAll(text, ""), 1);
        EXPECT_NE(Log::LastProblem().find("enemies/bosses"), std::string::npos) << Log::LastProblem();
        EXPECT_NE(Log::LastProblem().find(c.line), std::string::npos) << Log::LastProblem();
        EXPECT_EQ(Log::ProblemCount(), problems + 1);
        GameObject* boss = ObjectPool::Get().Spawn(ObjectTemplate::Find("boss2"), {0.0f, 0.0f, 0.0f});
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(boss->GetComponent<Boss2>(), nullptr) << "a boss on its defaults is still the boss it was";
    }
    // Four entries are one more than an effect can hold. The hit boxes are left as empty objects,
    // since the line is expected to be about their number and not their contents.
    const Case effects[] = {
        {"hitBoxes", R"([{},{},{},{}])", "fx is unusable (hitBoxes: has 4 entries, at most 3)"},
        {"eventStart", R"(["a","b","c","d"])", "eventStart: has 4 entries"},
    };
    for (const Case& c : effects) {
        SCOPED_TRACE(c.field + "=" + c.value);
        testing_support::HeadlessWorld world;
        const std::string text =
            R"({"types":{"boss2":)" + Record(kBoss, "", "") + R"(},"effects":{"fx":)" + Record(kEffect, c.field, c.value) + "}}";
        const int problems = Log::ProblemCount();
        // The result counts bosses only, so it stays 1 with an effect in the file. boss2 is good
        // here, which leaves fx as the only source of the expected line.
        ASSERT_EQ(BossTemplates::RegisterAll(text, ""), 1);
        ExpectOneLine(problems, "enemies/bosses", c.line);
        // Checked as the file loads, not when the first is spawned.
        GameObject* fx = ObjectPool::Get().Spawn(ObjectTemplate::Find("fx"), {0.0f, 0.0f, 0.0f});
        ASSERT_NE(fx, nullptr);
        EXPECT_NE(fx->GetComponent<EffectSkill>(), nullptr);
    }

    const Json clamped = Json::parse(R"({"types":{"boss2":)" + Record(kBoss, "listRatioSkill", "[1.5, 0.4]") +
                                     R"(},"effects":{"fx":)" + Record(kEffect, "timeMove", "-2") + "}}");
    int problems = Log::ProblemCount();
    // Resolving the boss reads just its own record, so the bad timeMove of fx in the same file
    // adds no line yet. That lets each clamp be matched to its own message.
    EXPECT_FLOAT_EQ(BossTemplates::ResolveBoss(EnemyType::boss2, &clamped, nullptr).listRatioSkill.at(0), 1.0f);
    ExpectOneLine(problems, "enemies/bosses", "boss2.listRatioSkill[0]: 1.5 clamped to 1");
    problems = Log::ProblemCount();
    // The name and file passed in are what the log line is built from, giving "fx.timeMove" and
    // "enemies/bosses". A wrong name here would misdirect whoever reads the log.
    EXPECT_FLOAT_EQ(EnemyTemplates::ReadTuning<EffectSkillTuning>(clamped["effects"]["fx"], "fx", "enemies/bosses").timeMove,
                    0.0f);
    ExpectOneLine(problems, "enemies/bosses", "fx.timeMove: -2 clamped to 0");
}

TEST(TuningChecks, ABrokenSkillTuningFileLeavesTheBuiltInValues) {
    const std::string angles = "[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]";
    const std::pair<std::string, std::string> broken[] = {
        {R"({"homing":{"m":{"pos":[[1,0,0]]}}})", "homing.m.pos: has 1 offsets, expected 6"},
        {R"({"heroes":{"Archer":{"lists":{"angleBullet":)" + angles + "}}}}",
         "heroes.Archer.lists.angleBullet: has 17 entries, at most 16"},
        {R"({"bullets":{"x":{"timeMove":"slow"}}})", "unusable"},
    };
    for (const auto& [text, line] : broken) {
        SCOPED_TRACE(text);
        const int problems = Log::ProblemCount();
        // Puts a good effect in front of each broken section. Dropping the first brace lets the
        // texts join: {"bullets":...} becomes {"effects":{"ok":{}},"bullets":...}.
        const SkillTuning t = SkillTuning::Parse(R"({"effects":{"ok":{}},)" + text.substr(1));
        ExpectOneLine(problems, "skills/SkillTuning", line);
        // The good "ok" effect must be gone too. This file is taken or refused as a whole, unlike
        // the enemy file, where a broken record leaves the others standing.
        EXPECT_TRUE(t.effects.empty() && t.homing.empty() && t.heroes.empty());
    }
    const int problems = Log::ProblemCount();
    const SkillTuning t = SkillTuning::Parse(R"({"effects":{"x":{"timeMove":1e30,"hitBox":{"offset":[0,-5000]}}},
        "heroes":{"Titan":{"numbers":{"timeSkill4":-3},"vectors":{"velocityUp1":[0,2000]}}}})");
    // One line for each value out of range: timeMove, the second offset number, timeSkill4 and the
    // second velocityUp1 number. Clamping does not stop at the first one found.
    EXPECT_EQ(Log::ProblemCount(), problems + 4);
    // Only the latest line can be read back, so this relies on the checking order. velocityUp1
    // comes later in the text, yet timeSkill4 must be reported last; reordering the checks would
    // break this expectation.
    EXPECT_NE(Log::LastProblem().find("heroes.Titan.numbers.timeSkill4: -3 clamped to 0"), std::string::npos)
        << Log::LastProblem();
    EXPECT_FLOAT_EQ(t.heroes.at("Titan").vectors.at("velocityUp1")[1], 1000.0f);
    EXPECT_FLOAT_EQ(t.effects.at("x").timeMove, 600.0f);
    EXPECT_FLOAT_EQ(t.effects.at("x").hitBox.offset[1], -1000.0f);
    EXPECT_FLOAT_EQ(t.heroes.at("Titan").numbers.at("timeSkill4"), 0.0f);
}

// A case that replaces "coin" or "item" replaces the whole nested object, so {"radius":0} also
// drops timeDestroy.
const Fields kPickups = {{"coin", R"({"radius":0.17,"timeDestroy":5})"},
                         {"item", R"({"mass":1.5})"},
                         {"itemTimeMove", "0.9"},
                         {"textColor", "[1, 0.8, 0.3, 1]"}};

class FileChecks : public ::testing::Test {
protected:
    // Must stay declared above storage: members are built in order of declaration, and storage
    // takes its paths from root.
    testing_support::TempFolder root;
    // The loaders take no path, so the tests write under assets/, the second folder given here,
    // and the loaders find the files there.
    Storage storage{root / "private", root / "assets"};
};

TEST_F(FileChecks, BrokenPickupTuningLeavesTheBuiltInValues) {
    const PickupTuning builtIn;
    const Case cases[] = {
        {"coin", R"({"radius":0})", "coin.radius: 0 is not above 0"},
        {"item", R"({"mass":-1})", "item.mass: -1 is not above 0"},
        {"itemTimeMove", "0", "itemTimeMove: 0 is not above 0"},
        {"coin", "[]", "unusable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + "=" + c.value);
        root.Put("assets/world/pickups.json", Record(kPickups, c.field, c.value));
        const int problems = Log::ProblemCount();
        const PickupTuning t = PickupTemplates::LoadTuning();
        ExpectOneLine(problems, "world/pickups", c.line);
        // Coin and item time are both compared in every case. With a coin radius of 0, the file's
        // valid itemTimeMove of 0.9 is dropped as well, because the record falls back as a whole.
        EXPECT_FLOAT_EQ(t.coin.radius, builtIn.coin.radius);
        EXPECT_FLOAT_EQ(t.itemTimeMove, builtIn.itemTimeMove);
    }
    root.Put("assets/world/pickups.json", Record(kPickups, "textColor", "[2, 0.8, 0.3, 1]"));
    const int problems = Log::ProblemCount();
    const PickupTuning t = PickupTemplates::LoadTuning();
    ExpectOneLine(problems, "world/pickups", "textColor[0]: 2 clamped to 1");
    EXPECT_FLOAT_EQ(t.textColor[0], 1.0f);
    // After a clamp the rest of the file is kept, so 0.17 here and 5 below are the values from
    // kPickups.
    EXPECT_FLOAT_EQ(t.coin.radius, 0.17f);
    EXPECT_FLOAT_EQ(t.coin.timeDestroy, 5.0f);
}

TEST_F(FileChecks, ABrokenRewardListLeavesItsBuiltInAmountsAndKeepsTheOther) {
    const std::string gems = R"([[300],[3000,30],[6000,50]])";
    // Covers, in turn, the number of days, the amounts in one day, the range at both ends, whole
    // numbers, the type and a missing list. Indexes in the lines count from 0, so giftDays[3][0]
    // is the first amount of the fourth day.
    const Case cases[] = {
        {"giftDays", "[[600]]", "giftDays: has 1 entries, expected 7"},
        {"giftDays", "[[600],[11],[2],[1600],[16],[26],[60]]", "giftDays[6]: has 1 entries, expected 2"},
        {"giftDays", "[[600],[11],[2],[-1],[16],[26],[60,2]]", "giftDays[3][0]: -1 is outside 0 to 100000000"},
        {"giftDays", "[[1.5],[11],[2],[1600],[16],[26],[60,2]]", "giftDays[0][0]: not a whole number"},
        {"giftDays", "[[600],[11],[2],[1600],[16],[26],[60,1000000000]]", "giftDays[6][1]: 1000000000 is outside"},
        {"giftDays", "7", "giftDays: not a list"},
        {"giftDays", "", "giftDays: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        root.Put("assets/rewards/Amounts.json", Record({{"gemsForCoins", gems}}, c.field, c.value));
        const int problems = Log::ProblemCount();
        const RewardAmounts amounts = RewardAmounts::Load();
        ExpectOneLine(problems, "rewards/Amounts", c.line);
        EXPECT_EQ(amounts.giftDays.size(), 7u);
        // None of the files above writes 500 for the first day, so this value can only be the
        // built-in one.
        EXPECT_EQ(amounts.giftDays[0], std::vector<int>{500}) << "the built-in amounts";
        EXPECT_EQ(amounts.gemsForCoins[1], (std::vector<int>{3000, 30})) << "the good list stands";
    }
    root.Put("assets/rewards/Amounts.json", "{\"giftDays\": [");
    const int problems = Log::ProblemCount();
    // A file cut off in mid-list costs both lists. The earlier files gave 300 here, so 200 also
    // shows that nothing is left over from the previous load.
    EXPECT_EQ(RewardAmounts::Load().gemsForCoins[0], std::vector<int>{200});
    ExpectOneLine(problems, "rewards/Amounts", "cannot be read");
}

}  // namespace
}  // namespace gb
