// The campaign tool's step between plays, run as the tool runs it: the real
// executable on a fresh data folder, its one JSON line read back.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

nlohmann::json Step(const testing_support::TempFolder& folder, const std::string& args, const char* now) {
    const auto r = testing_support::RunGame(std::string(GB_EXECUTABLE) + " --campaign-step --hero Archer --data-dir " +
                                            (folder / "data") + " --now \"" + now + "\" " + args);
    EXPECT_EQ(r.status, 0) << args << ":\n" << r.out;
    const size_t start = r.out.rfind("\n{");
    return nlohmann::json::parse(r.out.substr(start == std::string::npos ? 0 : start + 1), nullptr, false);
}

// The fresh save holds 1000 coins, a Worn Sword and a Worn Armor; the gift's
// first day pays coins.
TEST(CampaignStep, ClaimsWhatIsDueThenGrowsAsTheOptionsSay) {
    struct Case {
        const char* label;
        const char* args;
        bool wearsSomething;
        int thrownAway;
    };
    const Case cases[] = {
        {"the whole policy", "", true, 0},
        {"rewards only", "--no-growth", false, 0},
        {"never the starter sword", "--without-item weapon:White1", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing_support::TempFolder folder;
        const nlohmann::json first = Step(folder, c.args, "2027-03-01 09:00:00");
        ASSERT_TRUE(first.is_object());
        EXPECT_EQ(first.value("giftDaysClaimed", -1), 1);
        EXPECT_GT(first.value("coinsFromRewards", 0), 0);
        EXPECT_EQ(first.value("thrownAway", -1), c.thrownAway);
        EXPECT_EQ(!first["worn"].empty(), c.wearsSomething);
        if (!c.wearsSomething) {
            EXPECT_EQ(first.value("coins", -1), 1000 + first.value("coinsFromRewards", 0)) << "nothing spent";
            EXPECT_EQ(first.value("itemUpgrades", -1) + first.value("skillUpgrades", -1), 0);
        }
        if (c.thrownAway > 0) {
            for (const auto& worn : first["worn"])
                EXPECT_EQ(worn.get<std::string>().find("Worn Sword"), std::string::npos);
        }

        // The same day again: nothing more is due. The next day: one more gift day.
        EXPECT_EQ(Step(folder, c.args, "2027-03-01 09:30:00").value("giftDaysClaimed", -1), 0);
        EXPECT_EQ(Step(folder, c.args, "2027-03-02 09:01:00").value("giftDaysClaimed", -1), 1);
    }
}

}  // namespace
}  // namespace gb
