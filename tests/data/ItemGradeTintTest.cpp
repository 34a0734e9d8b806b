/*
 * Checks the table that gives each item grade a colour, first with the shipped assets and then
 * with small JSON texts. Peek shows whether a grade has an entry, while TintOf always gives a
 * colour here and reports a problem when it has to fall back to white. The problem counter is
 * shared, so the tests compare it with its value before the calls.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "data/ItemGradeTint.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

using namespace gb;

namespace {

// A plain sum of the channels without alpha, good enough to rank the steps of one family.
float Brightness(const Color& c) { return c.r + c.g + c.b; }

// The shipped table: every grade has its own colour, and within a family
// each step is brighter than the one before.
TEST(ItemGradeTint, ShippedTableTintsEveryGradeBrighterPerStep) {
    testing_support::TempFolder folder;
    Storage storage(folder.path().string(), GB_ASSETS_DIR);
    ItemGradeTint table;
    const int problemsBefore = Log::ProblemCount();
    ASSERT_TRUE(table.Load(storage));
    EXPECT_EQ(Log::ProblemCount(), problemsBefore) << Log::LastProblem();

    std::set<std::tuple<float, float, float>> distinct;
    // Value 0 is None and has no tint, so the loop runs from 1 to End - 1, which gives the End - 1
    // distinct colours expected below.
    for (int g = 1; g < static_cast<int>(TypeItemDetail::End); ++g) {
        const auto grade = static_cast<TypeItemDetail>(g);
        const auto tint = table.Peek(grade);
        ASSERT_TRUE(tint.has_value()) << ItemGradeTint::GradeName(grade);
        distinct.insert({tint->r, tint->g, tint->b});
        const std::string name(ItemGradeTint::GradeName(grade));
        const std::string prevName(ItemGradeTint::GradeName(static_cast<TypeItemDetail>(g - 1)));
        // Same family when the names differ only in the trailing step digit.
        if (!prevName.empty() && name.substr(0, name.size() - 1) == prevName.substr(0, prevName.size() - 1)) {
            // Green2 is compared with Green1, since both names without the last digit are "Green".
            // The first step of a family has nothing to be compared with.
            EXPECT_GT(Brightness(*tint), Brightness(*table.Peek(static_cast<TypeItemDetail>(g - 1)))) << name;
        }
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(TypeItemDetail::End) - 1);
}

TEST(ItemGradeTint, BadEntriesAndUnknownGradesFallBackToWhite) {
    ItemGradeTint table;
    // One bad colour and one unknown name make the load return false, yet the valid Green1 entry
    // is kept.
    EXPECT_FALSE(table.LoadText(R"({"gradeTints": {"Green1": "#00FF00", "Green2": "green-ish", "Pink9": "#FF00FF"}})",
                                "test.json"));
    ASSERT_TRUE(table.Peek(TypeItemDetail::Green1).has_value());
    EXPECT_EQ(*table.Peek(TypeItemDetail::Green1), Color(0, 1, 0, 1));
    const int problemsBefore = Log::ProblemCount();
    EXPECT_EQ(table.TintOf(TypeItemDetail::Green2), Color::White());
    EXPECT_EQ(table.TintOf(TypeItemDetail::None), Color::White());
    EXPECT_EQ(table.TintOf(static_cast<TypeItemDetail>(99)), Color::White());
    EXPECT_EQ(table.TintOf(TypeItemDetail::Green2), Color::White());
    // The two Green2 calls add one problem, and None and 99 together add the other.
    EXPECT_EQ(Log::ProblemCount(), problemsBefore + 2) << "a missing grade is reported once, unknown values together";

    EXPECT_FALSE(table.LoadText("{ not json", "broken.json"));
    EXPECT_FALSE(table.LoadText(R"({"sprites": []})", "no-table.json"));
    EXPECT_EQ(table.TintOf(TypeItemDetail::Green1), Color(0, 1, 0, 1)) << "a bad file keeps what was read before";
}

}  // namespace
