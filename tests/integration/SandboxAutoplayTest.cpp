// Each hero in the training sandbox, as the command line runs it: in thirty
// seconds of game time the bot uses all four skills and beats at least three
// dummies.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace {

// The built executable is run once for each hero as a child process, and its printed summary is
// judged. Standard output is read through a pipe while standard error goes to a log in a temporary
// folder, so log lines cannot mix with the summary. The exit status is checked first, then the
// last output line is parsed as JSON.
class SandboxAutoplay : public testing::TestWithParam<const char*> {};

TEST_P(SandboxAutoplay, UsesAllFourSkillsAndBeatsThreeDummiesInThirtySeconds) {
    gb::testing_support::TempFolder folder;
    const std::string cmd = std::string(GB_EXECUTABLE) + " --sandbox --hero " + GetParam() +
                            " --autoplay --headless --max-game-seconds 30 --summary --data-dir " + (folder / "data") +
                            " 2>" + (folder / "log.txt");
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) out += buf;
    const int raw = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << out << folder.Read("log.txt");

    ASSERT_FALSE(out.empty());
    // The search starts before the closing newline, so it finds the one that ends the previous
    // line: "a\nb\n" gives "b\n". A single line of output is taken whole.
    const std::string line = out.substr(out.rfind('\n', out.size() - 2) == std::string::npos ? 0
                                                                                             : out.rfind('\n', out.size() - 2) + 1);
    const auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    EXPECT_NE(line.find("\"skillsUsed\":4"), std::string::npos) << line;
    EXPECT_GE(j.value("kills", 0), 3) << line;
    EXPECT_GT(j.value("damageDealt", 0), 0) << line;
    EXPECT_EQ(j.value("hero", ""), GetParam());
    // The sandbox run is expected to end at its time limit, so "timeout" is the normal result
    // here.
    EXPECT_EQ(j.value("result", ""), "timeout");
    EXPECT_GE(j.value("gameSeconds", 0.0), 30.0);
}

INSTANTIATE_TEST_SUITE_P(EveryHero, SandboxAutoplay,
                         testing::Values("Tempest", "Titan", "Archer", "Blaster", "Vanguard"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
