// Levels as the command line plays them: the bot plays each level with
// every hero at the hero level equal to the level number, headless, in a
// fresh private folder, and must win; a won first level leaves the next
// level open and the collected coins on the balance; bad level arguments
// end with a message and a non-zero status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

struct RunResult {
    int status = -1;
    std::string out;
    nlohmann::json summary;
};

RunResult Play(const std::string& args, const gb::testing_support::TempFolder& folder) {
    const std::string cmd = std::string(GB_EXECUTABLE) + " " + args + " --data-dir " + (folder / "data") + " 2>" +
                            (folder / "log.txt");
    RunResult run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) run.out += buf;
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const size_t start = run.out.rfind('\n', run.out.size() >= 2 ? run.out.size() - 2 : 0);
    const std::string line = run.out.substr(start == std::string::npos ? 0 : start + 1);
    run.summary = nlohmann::json::parse(line, nullptr, false);
    return run;
}

constexpr const char* kHeroes[] = {"Tempest", "Titan", "Archer", "Blaster", "Vanguard"};

// Every shipped level: a balance change that lets one of them beat a hero
// shows up here before players meet it.
constexpr int kBalancedLevels[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                   15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28};

class LevelAutoplay : public testing::TestWithParam<int> {};

TEST_P(LevelAutoplay, EveryHeroWinsAtHeroLevelEqualToTheLevel) {
    const int level = GetParam();
    for (const char* hero : kHeroes) {
        gb::testing_support::TempFolder folder;
        const std::string n = std::to_string(level);
        const RunResult run = Play("--headless --level " + n + " --hero " + hero + " --hero-level " + n +
                                 " --autoplay --seed 1 --max-game-seconds 900 --summary",
                             folder);
        ASSERT_EQ(run.status, 0) << hero << "\n" << run.out << folder.Read("log.txt");
        ASSERT_FALSE(run.summary.is_discarded()) << run.out;
        EXPECT_EQ(run.summary.value("result", ""), "win") << hero << ": " << run.out;
        EXPECT_EQ(run.summary.value("level", 0), level);
        EXPECT_EQ(run.summary.value("hero", ""), hero);
        EXPECT_GT(run.summary.value("kills", 0), 0) << hero;
    }
}

INSTANTIATE_TEST_SUITE_P(Balanced, LevelAutoplay, testing::ValuesIn(kBalancedLevels),
                         [](const testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

TEST(LevelMode, AWinOpensTheNextLevelAndKeepsTheCollectedCoins) {
    gb::testing_support::TempFolder folder;
    const RunResult run = Play("--headless --level 1 --hero Tempest --autoplay --seed 1 --max-game-seconds 900 --summary",
                         folder);
    ASSERT_EQ(run.status, 0) << run.out << folder.Read("log.txt");
    ASSERT_EQ(run.summary.value("result", ""), "win") << run.out;
    const int coins = run.summary.value("coinsCollected", -1);
    EXPECT_GT(coins, 0) << run.out;

    const auto map = nlohmann::json::parse(folder.Read("data/DataMap.json"), nullptr, false);
    ASSERT_FALSE(map.is_discarded());
    EXPECT_EQ(map["listDataStage"][0]["dataLevel"][1]["status"], 1) << map.dump();
    const auto balance = nlohmann::json::parse(folder.Read("data/DataCoin.json"), nullptr, false);
    ASSERT_FALSE(balance.is_discarded());
    EXPECT_EQ(balance.value("coin", 0), 1000 + coins);

    // A fresh Tempest (attack 125, 1050 hit points) at level 1 without items.
    EXPECT_NEAR(run.summary.value("heroAttack", 0.0), 135.0, 1e-3) << run.out;
    EXPECT_NEAR(run.summary.value("heroHp", 0.0), 1134.0, 1e-3) << run.out;
    EXPECT_EQ(run.summary.value("heroCrit", -1.0), 0.0) << run.out;
    // The run ends where a player would leave the level: the experience stays.
    const auto hero = nlohmann::json::parse(folder.Read("data/DataHeroTempest.json"), nullptr, false);
    ASSERT_FALSE(hero.is_discarded());
    const int kills = run.summary.value("kills", 0);
    ASSERT_LT(kills, 52) << "below the first level-up";
    EXPECT_EQ(hero.value("exp", -1.0), kills);
}

TEST(LevelMode, TimeLimitEndsTheRunAsATimeout) {
    gb::testing_support::TempFolder folder;
    const RunResult run = Play("--headless --level 2 --hero Archer --autoplay --max-game-seconds 5 --summary", folder);
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.summary.value("result", ""), "timeout");
    EXPECT_NEAR(run.summary.value("gameSeconds", 0.0), 5.0, 0.05);
}

TEST(LevelMode, BadLevelArgumentsFailWithAMessage) {
    const char* cases[] = {"--headless --level 0", "--headless --level 29", "--headless --level two",
                           "--headless --hero-level 3 --hero Titan", "--headless --level 2 --sandbox",
                           "--headless --level 2 --hero Nobody"};
    for (const char* args : cases) {
        gb::testing_support::TempFolder folder;
        const RunResult run = Play(args, folder);
        EXPECT_NE(run.status, 0) << args;
        EXPECT_NE(folder.Read("log.txt").find("gatebreak:"), std::string::npos) << args;
    }
}

}  // namespace
