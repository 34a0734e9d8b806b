// The packed catalogs and language files checked as they load: a broken
// record is dropped with a log line naming its file and first bad field, a
// value merely out of range is clamped, and the game carries on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/DataItem.h"
#include "data/HeroesData.h"
#include "data/LanguageData.h"
#include "data/LanguageManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"
#include "support/JsonRecord.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;
using testing_support::Fields;
using testing_support::Record;

/// A record with one field changed, and what the log line of its
/// rejection must say (besides the file's name).
struct Case {
    std::string field;
    std::string value;
    // Looked for as a substring of the last logged line, so a path such as
    // listRing[1].typeItemDetail is enough without the full wording.
    std::string fault;
};

// Keeps every value within its limits, so a rejection or a clamp can be put down to the one field
// a test changes. The upgrade bands must stay the last field, because the clamp test replaces them
// through back().
const Fields kItem = {{"typeItemDetail", "3"},   {"nameItem", "\"Sword\""}, {"atkStart", "20"}, {"hpStart", "0"},
                      {"critStart", "0.05"},     {"atkPer", "1.5"},         {"levelMax", "30"}, {"coinStart", "100"},
                      {"coinUpdate", R"([{"coinUpdate":50,"levelMin":2,"levelMax":30}])"}};

// Writes a small catalog into a temporary asset folder and loads it from there. The good weapon
// and the good ring around the tested record show whether its damage spreads to them.
class ItemCatalogChecks : public ::testing::Test {
protected:
    /// Loads a catalog whose ring list holds one good record and `ring`.
    bool Load(const std::string& ring) {
        // The tested record is the second ring, which is why fault paths and checks use index 1.
        root.Put("assets/items/Test.json", R"({"listWeapon":[)" + Record(kItem, "", "") + R"(],"listRing":[)" +
                                                Record(kItem, "typeItemDetail", "1") + "," + ring + "]}");
        // Taken right before the load, so tests can count exactly the lines that this one load
        // adds.
        problems = Log::ProblemCount();
        return catalog.LoadPacked("items/Test");
    }
    TempFolder root;
    // Must be declared after `root`: members are initialised in declaration order, and both paths
    // are built from it.
    Storage storage{root / "private", root / "assets"};
    DataItem catalog;
    int problems = 0;
};

TEST_F(ItemCatalogChecks, BrokenRecordsDropTheCatalogAndNameTheirField) {
    // Two kinds of failure are mixed here. A value that parses but breaks a rule is reported with
    // its path in the catalog, such as a band running from level 12 down to 3 at coinUpdate[0];
    // text the JSON reader cannot take is reported in the reader's own words.
    const Case cases[] = {
        {"typeItemDetail", "0", "listRing[1].typeItemDetail"},
        {"typeItemDetail", "99", "listRing[1].typeItemDetail"},
        {"typeItemDetail", "-3", "listRing[1].typeItemDetail"},
        {"atkStart", "1e400", "number overflow"},  // no float holds it: the reader refuses it
        {"coinUpdate", R"([{"coinUpdate":5,"levelMin":12,"levelMax":3}])", "listRing[1].coinUpdate[0]"},
        {"coinUpdate", "7", ""},  // wrong shape: the reader itself refuses it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + "=" + c.value);
        EXPECT_FALSE(Load(Record(kItem, c.field, c.value)));
        // One bad ring also costs the good weapon and the good ring: an item catalog loads whole
        // or not at all, unlike the hero catalog below, which loses just the broken hero.
        EXPECT_TRUE(catalog.listWeapon.empty() && catalog.listRing.empty()) << "no half catalog";
        EXPECT_EQ(Log::ProblemCount(), problems + 1);
        EXPECT_NE(Log::LastProblem().find("items/Test"), std::string::npos) << Log::LastProblem();
        EXPECT_NE(Log::LastProblem().find(c.fault), std::string::npos) << Log::LastProblem();
    }
}

TEST_F(ItemCatalogChecks, ValuesOutOfRangeAreClampedWithALogLine) {
    struct Clamp {
        const char* field;
        const char* value;
        // A lambda without captures converts to a plain function pointer, so each row can name its
        // own field. Integer fields are cast to float to share one expected type.
        float (*read)(const BaseItemInfo&);
        float expected;
    };
    // levelMax is pushed past both ends: 1e9 comes down to 500 and 0 goes up to 1. A negative
    // attack or price stops at 0, and a critical chance of 7 stops at 1.
    const Clamp cases[] = {
        {"critStart", "7", [](const BaseItemInfo& i) { return i.critStart; }, 1.0f},
        {"atkStart", "-20", [](const BaseItemInfo& i) { return i.atkStart; }, 0.0f},
        // Past a float's range: read as the largest float, with a note.
        {"hpStart", "1e39", [](const BaseItemInfo& i) { return i.hpStart; }, 3.40282347e38f},
        {"levelMax", "1e9", [](const BaseItemInfo& i) { return float(i.levelMax); }, 500.0f},
        {"levelMax", "0", [](const BaseItemInfo& i) { return float(i.levelMax); }, 1.0f},
        {"coinStart", "-5", [](const BaseItemInfo& i) { return float(i.coinStart); }, 0.0f},
    };
    for (const Clamp& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        // A clamp is no failure: the load succeeds and the record stays in the list. The size has
        // to be asserted before listRing[1] is read.
        ASSERT_TRUE(Load(Record(kItem, c.field, c.value)));
        ASSERT_EQ(catalog.listRing.size(), 2u);
        EXPECT_FLOAT_EQ(c.read(catalog.listRing[1]), c.expected);
        EXPECT_EQ(Log::ProblemCount(), problems + 1);
        EXPECT_NE(Log::LastProblem().find(std::string(c.field) + ": "), std::string::npos) << Log::LastProblem();
    }
    // A base price near the top leaves the upgrade bands only what still fits in an int.
    Fields top = kItem;
    // Swaps the bands for a single one that adds 5000 from level 2 on. With a base price of
    // 2147483000 only 647 is left below the largest int, so one step of 5000 already passes it and
    // the cost stops at 2147483647.
    top.back().second = R"([{"coinUpdate":5000,"levelMin":2,"levelMax":30}])";
    ASSERT_TRUE(Load(Record(top, "coinStart", "2147483000")));
    EXPECT_EQ(catalog.listRing[1].GetCost(5), 2147483647);

    // Runs last on the same catalog object, so it also shows that the earlier clamps leave nothing
    // behind that would be logged again.
    ASSERT_TRUE(Load(Record(kItem, "", "")));
    EXPECT_EQ(Log::ProblemCount(), problems) << "a good catalog loads silently";
}

// A hero that loads without a log line. Its combo has exactly three steps, the number the checks
// demand, and its two file names are plain names without folders.
const Fields kHero = {
    {"template", "\"HeroTest\""},
    {"heroType", "3"},
    {"nameHero", "\"Test\""},
    {"maxLevel", "60"},
    {"moveSpeed", "1"},
    {"star", "3"},
    {"hpStart", "1000"},
    {"attackStart", "100"},
    {"fileDataHero", "\"DataHeroTest.json\""},
    {"fileDataSkill", "\"DataSkillTest.json\""},
    {"normalAttacks", R"([{"attPerMin":90,"attPerMax":110},{"attPerMin":90,"attPerMax":110},)"
                      R"({"isFall":true,"attPerMin":120,"attPerMax":140}])"},
    {"dataSkill", R"({"heroType":3,"listSkill":[{"typeName":8,"dataLevel":{"attack":200,"timeCoolDown":4}}]})"},
};

// Builds a hero folder from an index file and two hero files. Loading reports success even when
// the second hero is refused, so tests judge by the heroes that come back and by the log.
class HeroCatalogChecks : public ::testing::Test {
protected:
    /// Loads a catalog of a good hero and `second`; the heroes that made it.
    std::vector<HeroInfo> Load(const std::string& second) {
        // The index gives the order of the result: the good hero is at 0, and the tested one is at
        // 1 if it survives.
        root.Put("assets/heroes/HeroesData.json", R"({"listHeroes":["Good","Second"]})");
        // Type 1 sets the good hero apart from the tested one, whose record says 3, so a test can
        // tell which of them was kept.
        root.Put("assets/heroes/Good.json", Record(kHero, "heroType", "1"));
        root.Put("assets/heroes/Second.json", second);
        problems = Log::ProblemCount();
        // A new catalog for each load, so heroes of an earlier load cannot be counted.
        HeroesData catalog;
        EXPECT_TRUE(catalog.LoadPacked("heroes"));
        return catalog.listHeroes;
    }
    TempFolder root;
    Storage storage{root / "private", root / "assets"};
    int problems = 0;
};

TEST_F(HeroCatalogChecks, ABrokenHeroIsSkippedWithItsFileAndField) {
    // The smallest skill entry; repeated five times below, it makes the list too long without any
    // entry being wrong in itself.
    const std::string skill = R"({"typeName":8})";
    // The ranges are checked in nested data as well, so faults carry a path such as
    // dataSkill.listSkill[0].typeName. A hero's file name that climbs out of its folder is
    // refused, just like a missing one.
    const Case cases[] = {
        {"heroType", "", "heroType: 0 is outside 1 to 5"},
        {"heroType", "9", "heroType: 9 is outside 1 to 5"},
        {"hpStart", "-1e400", "number overflow"},
        {"fileDataHero", "\"../../.bashrc\"", "fileDataHero"},
        {"fileDataSkill", "\"\"", "fileDataSkill"},
        {"fileDataSkill", "", "fileDataSkill: missing"},
        {"normalAttacks", R"([{"attPerMin":90,"attPerMax":110}])", "normalAttacks: has 1 steps, expected 3"},
        {"dataSkill", R"({"heroType":3,"listSkill":[)" + skill + "," + skill + "," + skill + "," + skill + "," + skill + "]}",
         "dataSkill.listSkill: has 5 skills"},
        {"dataSkill", R"({"heroType":3,"listSkill":[{"typeName":40}]})", "dataSkill.listSkill[0].typeName"},
        {"dataSkill", R"({"heroType":0,"listSkill":[{"typeName":8}]})", "dataSkill.heroType"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + "=" + c.value);
        const std::vector<HeroInfo> heroes = Load(Record(kHero, c.field, c.value));
        ASSERT_EQ(heroes.size(), 1u);
        // A count of one would also fit if the wrong hero had been dropped, so the type confirms
        // that the good one stayed.
        EXPECT_EQ(heroes[0].heroType, HeroType::Tempest);
        EXPECT_EQ(Log::ProblemCount(), problems + 1);
        EXPECT_NE(Log::LastProblem().find("heroes/Second"), std::string::npos) << Log::LastProblem();
        EXPECT_NE(Log::LastProblem().find(c.fault), std::string::npos) << Log::LastProblem();
    }
}

TEST_F(HeroCatalogChecks, NumbersOutOfRangeAreClamped) {
    std::vector<HeroInfo> heroes = Load(Record(kHero, "maxLevel", "1000000"));
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(heroes[1].maxLevel, 500);
    EXPECT_NE(Log::LastProblem().find("maxLevel: 1000000 clamped to 500"), std::string::npos) << Log::LastProblem();

    heroes = Load(Record(kHero, "star", "9"));
    // at(1) throws if the second hero was dropped, where operator[] would read past the end.
    EXPECT_EQ(heroes.at(1).star, 5);
    // The top of 10 is raised to the bottom of 90. The two empty steps keep the combo at three,
    // since a shorter one would get the hero refused instead of clamped.
    heroes = Load(Record(kHero, "normalAttacks", R"([{"attPerMin":90,"attPerMax":10},{},{}])"));
    EXPECT_FLOAT_EQ(heroes.at(1).normalAttacks[0].attPerMax, 90.0f) << "the top of a damage range is not below its bottom";
    heroes = Load(Record(kHero, "dataSkill", R"({"heroType":3,"listSkill":[{"typeName":8,"dataLevel":{"coin":-9}}]})"));
    EXPECT_EQ(heroes.at(1).dataSkill.listSkill.at(0).dataLevel.coin, 0);

    // A hero without combo and skills is whole: it fights with its plain attack.
    Fields plain;
    for (const auto& f : kHero)
        if (f.first != "normalAttacks" && f.first != "dataSkill") plain.push_back(f);
    heroes = Load(Record(plain, "", ""));
    EXPECT_EQ(heroes.size(), 2u);
    // Leaving both fields out is silent, while a combo that is present but has the wrong number of
    // steps is a fault.
    EXPECT_EQ(Log::ProblemCount(), problems);
}

TEST(LanguageFileChecks, FirstBadLineIsNamed) {
    // Lines and bytes are counted from 1. In the third line of the \xC3\x28 case, byte 3 opens a
    // two-byte sequence that 0x28 cannot continue. A tab separates key and text as well as '='
    // does, and \r is accepted only right before \n. Spaces around a key are cut before keys are
    // compared, so " one " repeats "one".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"# a comment\n\ntitle=Play\r\nhint\tTab\n   \n", ""},
        {"# x=1\n# x=2\n", "line 2: key \"# x\" written twice"},  // with an '=' it is a text like any other
        {"a=1\nno separator\n", "line 2: no '=' between key and text"},
        {"a=1\n =x\n", "line 2: no key before the '='"},
        {"a=1\r\nb=ok\nc=\xC3\x28\n", "line 3: byte 3 is not UTF-8"},
        {"a=\xED\xA0\x80\n", "line 1: byte 3 is not UTF-8"},  // a surrogate
        {"a=1\rb=2\n", "line 1: a carriage return inside the line"},
        {"one=1\ntwo=2\n one =again\n", "line 3: key \"one\" written twice"},
        {"home.title=Nhà\n", ""},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(LanguageData::FirstFault(text), fault);
    }
}

TEST(LanguageFileChecks, ADamagedFileIsLoggedByNameAndItsGoodLinesStillLoad) {
    TempFolder root;
    Storage storage{root / "private", root / "assets"};
    // The broken line sits between two good ones, so the test can tell skipping a line from
    // stopping at it.
    root.Put("assets/Localization/English.txt", "title=Play\nbroken line\nquit=Quit\n");
    // The byte 0xFF never occurs in valid UTF-8.
    root.Put("assets/Localization/Vietnamese.txt", "title=Ch\xFFi\n");
    Engine engine;
    auto* manager = engine.scene().CreateObject("Language")->AddComponent<LanguageManager>();
    // Taken after the manager is added, so only what LoadAllLanguages logs is counted: one line
    // for each damaged file.
    const int problems = Log::ProblemCount();
    manager->LoadAllLanguages();
    EXPECT_EQ(Log::ProblemCount(), problems + 2);
    // The last problem is the English one, so this check also depends on Vietnamese being loaded
    // first.
    EXPECT_NE(Log::LastProblem().find("Localization/English.txt is damaged: line 2: no '='"), std::string::npos)
        << Log::LastProblem();
    const auto* english = manager->GetLanguage(LanguageType::English);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->count("title") + english->count("quit"), 2u);
}

}  // namespace
}  // namespace gb
