// The reward flows as a player plays them, each a series of runs of the real
// executable on one fresh data folder, with the clock, the store and the
// adverts answering as each run asks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunGame.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

// One start of the executable within a flow. The args text goes into the command line as it
// stands, so a value holding a space brings its own quotes and an empty string adds no flag.
struct ScriptRun {
    const char* script;
    const char* args;  ///< --now, --store, --ads
};

// The runs are played in the order listed. The label becomes part of the test's name, so it has to
// be unique here and made of letters, digits or underscores.
struct RewardFlow {
    const char* label;
    std::vector<ScriptRun> runs;
};

class RewardScripts : public ::testing::TestWithParam<RewardFlow> {};

// The folder is made once, outside the loop, so each run after the first starts from the save data
// the one before it left.
TEST_P(RewardScripts, Passes) {
    testing_support::TempFolder folder;
    for (const ScriptRun& run : GetParam().runs) {
        // LC_ALL and LC_MESSAGES would win over LANG, so both are emptied to let LANG choose the
        // language on any machine.
        const auto r = testing_support::RunGame(std::string("env LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 ") +
                                                GB_EXECUTABLE + " --headless --seed 1 --data-dir " + (folder / "data") +
                                                " " + run.args + " --script " + GB_TESTS_DIR + "/scripts/" + run.script);
        // A failed run ends the flow, because the runs after it count on the data it should have
        // saved.
        ASSERT_EQ(r.status, 0) << run.script << " " << run.args << ":\n" << r.out;
    }
}

constexpr const char* kDay = "--now \"2026-12-25 10:00:00\"";

// The clock values carry the point of the dated flows. The second gift run comes 30 hours after
// the first, but the third only 10 hours after the second although the date has changed. The free
// gem runs lie 15 minutes apart, on either side of midnight.
INSTANTIATE_TEST_SUITE_P(
    Flows, RewardScripts,
    ::testing::Values(
        RewardFlow{"Win2PlayClaim", {{"rewards_quests.script", kDay}}},
        RewardFlow{"GiftOneDayPer24Hours",
                   {{"rewards_gift_day1.script", kDay},
                    {"rewards_gift_day2.script", "--now \"2026-12-26 16:00:00\""},
                    {"rewards_gift_day3_early.script", "--now \"2026-12-27 02:00:00\""}}},
        RewardFlow{"GemPackApprovedAndDeclined",
                   {{"rewards_shop_approve.script", "--store approve"},
                    {"rewards_shop_decline.script", "--store decline"},
                    {"rewards_shop_decline.script", "--store error"},
                    {"rewards_shop_notices.script", "--store decline"},
                    {"rewards_shop_dialog.script", ""}}},
        RewardFlow{"GemsForCoinsCycle", {{"rewards_gems_for_coins.script", "--store approve --now \"2026-12-25 10:00:00\""}}},
        RewardFlow{"RespawnOnceGemsAreEarned",
                   {{"rewards_respawn_locked.script", "--ads watch"}, {"rewards_respawn_earned.script", "--ads watch"}}},
        RewardFlow{"FreeGemWatchedAndSkipped",
                   {{"rewards_free_gem_skip.script", "--ads skip"},
                    {"rewards_free_gem_none.script", "--ads none"},
                    {"rewards_free_gem_watch.script", "--ads watch"}}},
        RewardFlow{"FreeGemFiveADay",
                   {{"rewards_free_gem_cap.script", "--ads watch --now \"2026-12-25 23:50:00\""},
                    {"rewards_free_gem_next_day.script", "--ads watch --now \"2026-12-26 00:05:00\""}}}),
    [](const ::testing::TestParamInfo<RewardFlow>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace gb
