/*
 * Checks the command line from two sides. Some tests start the built executable through a shell
 * and judge its exit status and printed text; the others call CommandLine's parsing functions in
 * this process and read back the fields. The status tells outcomes apart: 0 for success, 2 for a
 * refused argument, 1 for a hero skeleton that does not load. Tests that write to disk work under
 * the test framework's temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/system/Clock.h"

namespace gb {
namespace {

struct RunResult {
    // The exit code, or -1 when the pipe could not be opened or the command did not end by
    // exiting, so neither case can match an expected 0, 1 or 2.
    int status;
    std::string out;
};

// Runs the built executable with `args`, capturing stdout and stderr together.
RunResult RunGame(const std::string& args) {
    // The shell splits and unquotes `args`, which is how a row can pass an empty value as ''. A
    // path containing spaces would need its own quotes.
    const std::string cmd = std::string(GB_EXECUTABLE) + " " + args + " 2>&1";
    RunResult r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    // A line longer than 511 characters arrives in pieces; appending them restores it unchanged,
    // because fgets keeps the newline.
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) r.out += buf;
    // Reading to the end comes first, so the program is not cut off while still writing. pclose
    // then waits for it and returns a wait status, not the exit code: on Linux an exit code of 2
    // arrives as 512.
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(CommandLine, VersionHelpAndBadArguments) {
    RunResult version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    // Exact equality also proves that no log line reaches stdout or stderr here.
    EXPECT_EQ(version.out, std::string("gatebreak ") + GB_VERSION + "\n");

    RunResult help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);

    struct Bad {
        const char* args;
        // Text the message must contain. Status 2 alone would also pass if the row were refused
        // for some other reason.
        const char* mentions;
    };
    // Several rows sit just past a limit: level 29 after 28, or a screenshot at second 5 of a 2
    // second run. In the last row the side insets 300 and 150 are each under half of the 800
    // width, but together make 450, over it.
    const Bad bad[] = {
        {"--frobnicate", "--frobnicate"},
        {"--seed", "--seed"},
        {"--seed -4", "--seed"},
        {"--platform ios", "ios"},
        {"--level 29 --headless", "1 to 28"},
        {"--data-dir '' --level 1 --headless", "--data-dir"},
        {"--data-dir /proc --level 1 --headless --max-game-seconds 1", "/proc"},
        {"--screenshot shot.png --at 5 --max-game-seconds 2", "--max-game-seconds"},
        {"--level 1 --headless --max-game-seconds 0", "more than 0"},
        {"--level 1 --headless --max-game-seconds -0", "more than 0"},
        {"--level 1 --headless --max-game-seconds 0.0", "more than 0"},
        {"--now 2026-02-30", "--now"},
        {"--store maybe", "maybe"},
        {"--ads later", "later"},
        {"--level 1 --autoplay --bot-skill expert", "expert"},
        {"--level 1 --bot-skill casual", "--autoplay"},
        {"--level 1 --no-growth", "--campaign-step"},
        {"--campaign-step --without-item sword:Orange1", "KIND:GRADE"},
        {"--campaign-step --without-item weapon:Orange9", "KIND:GRADE"},
        {"--campaign-step --without-item weapon:22", "KIND:GRADE"},
        {"--window 1560 --headless", "WIDTHxHEIGHT"},
        {"--window 1560x-720 --headless", "1560x-720"},
        {"--window 100x100 --headless", "240 to 8192"},
        {"--safe-area 60,0,60 --headless", "LEFT,TOP,RIGHT,BOTTOM"},
        {"--safe-area 60,0,+60,0 --headless", "+60"},
        {"--window 800x600 --safe-area 300,0,150,0 --headless", "less than half"},
    };
    for (const Bad& b : bad) {
        RunResult r = RunGame(b.args);
        EXPECT_EQ(r.status, 2) << b.args;
        EXPECT_NE(r.out.find(b.mentions), std::string::npos) << b.args << ": " << r.out;
        // One line, so scripts can show it as is.
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << b.args << ": " << r.out;
    }
}

// A bad argument changes nothing on disk.
TEST(CommandLine, ABadLevelCreatesNoDataFolder) {
    // The process id keeps the name apart from other runs; a folder left by one of them would fail
    // the check below.
    const std::string folder = ::testing::TempDir() + "/gatebreak-no-folder-" + std::to_string(::getpid());
    EXPECT_EQ(RunGame("--level 29 --headless --data-dir " + folder).status, 2);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

// A hero whose skeleton cannot be loaded stops the run with the file named
// instead of playing on with an invisible hero.
TEST(CommandLine, ABrokenHeroSkeletonStopsLevelAndSandboxNamingTheFile) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / ("gatebreak-broken-rig-" + std::to_string(::getpid()));
    // A leftover tree under the same process id would make create_symlink throw on names that
    // already exist.
    fs::remove_all(root);
    const fs::path assets = root / "assets";
    fs::create_directories(assets / "skeletons");
    // The shipped assets are linked, not copied. The skeletons folder must be a real directory
    // here, since a file written through a linked one would land in the shipped assets.
    for (const auto& entry : fs::directory_iterator(GB_ASSETS_DIR))
        if (entry.path().filename() != "skeletons") fs::create_symlink(entry.path(), assets / entry.path().filename());
    // The Tempest file gets no link: opening a link for writing would follow it and truncate the
    // shipped skeleton.
    for (const auto& entry : fs::directory_iterator(fs::path(GB_ASSETS_DIR) / "skeletons"))
        if (entry.path().filename() != "hero_tempest.json")
            fs::create_symlink(entry.path(), assets / "skeletons" / entry.path().filename());
    // The JSON stops after a comma, with its array and object still open, so it cannot parse. The
    // temporary stream closes at the end of this statement, which puts the text on disk before the
    // game starts.
    std::ofstream(assets / "skeletons/hero_tempest.json") << R"({"bones":[{"name":"root"},)";
    for (const char* mode : {"--level 1", "--sandbox"}) {
        RunResult r = RunGame(std::string(mode) + " --hero Tempest --headless --max-game-seconds 2 --assets-dir " +
                              assets.string() + " --data-dir " + (root / "data").string());
        EXPECT_EQ(r.status, 1) << mode << ": " << r.out;
        EXPECT_NE(r.out.find("hero_tempest.json"), std::string::npos) << mode << ": " << r.out;
    }
    // This removes the links themselves and leaves their targets alone.
    fs::remove_all(root);
}

TEST(CommandLine, ParsesFoldersSeedAndPlatform) {
    const char* argv[] = {"gatebreak", "--data-dir", "/tmp/d", "--assets-dir", "/tmp/a", "--seed", "42",
                          "--platform", "android", "--headless"};
    CommandLine cl;
    std::string error;
    // The count includes the program name and must match the array, which has no terminating null.
    ASSERT_TRUE(cl.Parse(10, const_cast<char**>(argv), &error)) << error;
    EXPECT_EQ(cl.dataDir, "/tmp/d");
    EXPECT_EQ(cl.assetsDir, "/tmp/a");
    EXPECT_EQ(cl.seed, 42u);
    EXPECT_TRUE(cl.seedGiven);
    EXPECT_EQ(cl.platform, "android");
    EXPECT_TRUE(cl.headless);
}

TEST(CommandLine, WindowSizeAndSafeArea) {
    const char* argv[] = {"gatebreak", "--window", "1560x720", "--safe-area", "60,0,44,12", "--headless"};
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(cl.Parse(6, const_cast<char**>(argv), &error)) << error;
    EXPECT_EQ(cl.windowWidth, 1560);
    EXPECT_EQ(cl.windowHeight, 720);
    // Four different numbers, so two swapped sides would show.
    EXPECT_EQ(cl.safeLeft, 60);
    EXPECT_EQ(cl.safeTop, 0);
    EXPECT_EQ(cl.safeRight, 44);
    EXPECT_EQ(cl.safeBottom, 12);
}

TEST(CommandLine, PageQueryBecomesArguments) {
    struct Case {
        const char* query;
        std::vector<std::string> args;
    };
    // In the data-dir row %2F becomes a slash and + a space, the empty pair and the nameless =x
    // are dropped, and "level=" keeps its option with an empty value.
    const Case cases[] = {
        {"", {}},
        {"level=3&hero=Titan&autoplay=1&seed=1",
         {"--level", "3", "--hero", "Titan", "--autoplay", "--seed", "1"}},
        // A switch is on bare or with 1/true, left out with 0/false.
        {"summary&autoplay=true&headless=0&gallery=false", {"--summary", "--autoplay"}},
        // Values that read like a switch's still go to options that take one.
        {"level=1&max-game-seconds=0", {"--level", "1", "--max-game-seconds", "0"}},
        {"data-dir=%2Ftmp%2Fmy+saves&&=x&level=", {"--data-dir", "/tmp/my saves", "--level", ""}},
        // Unknown keys and a switch given a value pass through, so Parse names them.
        {"frobnicate=2&autoplay=yes", {"--frobnicate", "2", "--autoplay", "yes"}},
        // The page's own options stay with the page.
        {"pixelratio=full&level=2&fullscreen=1&offline=0", {"--level", "2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLine::FromQuery(c.query), c.args) << c.query;

    // What the page gives parses like the same command line.
    std::vector<std::string> args = CommandLine::FromQuery("level=2&hero=Archer&autoplay=1&summary");
    // FromQuery gives no program name, so one goes first. The other pointers point into the
    // strings of `args`, which must stay unchanged until Parse returns.
    std::vector<char*> argv{const_cast<char*>("gatebreak")};
    for (std::string& a : args) argv.push_back(a.data());
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(cl.Parse(static_cast<int>(argv.size()), argv.data(), &error)) << error;
    EXPECT_EQ(cl.level, 2);
    EXPECT_EQ(cl.hero, "Archer");
    EXPECT_TRUE(cl.autoplay);
    EXPECT_TRUE(cl.summary);
}

TEST(CommandLine, ItemKindAndGradeByNameOrNumber) {
    // Both start at values other than the expected ones, so an output left unwritten fails the
    // checks.
    TypeItem kind = TypeItem::weapon;
    TypeItemDetail grade = TypeItemDetail::None;
    ASSERT_TRUE(CommandLine::ParseItemKindGrade("crystal:Orange1", &kind, &grade));
    EXPECT_EQ(kind, TypeItem::crytal);
    EXPECT_EQ(grade, TypeItemDetail::Orange1);
    ASSERT_TRUE(CommandLine::ParseItemKindGrade("ring:21", &kind, &grade));
    EXPECT_EQ(kind, TypeItem::ring);
    EXPECT_EQ(grade, TypeItemDetail::OrangeUltra3);
    // Names are case-sensitive, and the None grade is refused both by name and as 0.
    for (const char* bad : {"", "weapon", "weapon:", ":Orange1", "weapon:0", "weapon:None", "Weapon:White1"})
        EXPECT_FALSE(CommandLine::ParseItemKindGrade(bad, nullptr, nullptr)) << bad;
}

TEST(CommandLine, ClockStoreAndAdsAnswers) {
    const char* argv[] = {"gatebreak", "--now", "2026-12-25 23:59:58", "--store", "decline", "--ads", "skip"};
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(cl.Parse(7, const_cast<char**>(argv), &error)) << error;
    EXPECT_EQ(cl.store, "decline");
    EXPECT_EQ(cl.ads, "skip");
    std::chrono::system_clock::time_point t;
    ASSERT_TRUE(CommandLine::ParseNow(cl.now, &t));
    // FormatDate writes its own separators. Getting the same digits back shows that parsing and
    // formatting agree on the time zone.
    EXPECT_EQ(Clock::FormatDate(t), "2026##12##25 23*59*58");
    // Only one spelling is accepted. 2026 is no leap year, so 29 February fails, as do hour 24, a
    // T separator, missing seconds, FormatDate's own form and a leading space.
    for (const char* bad : {"2026-02-29 10:00:00", "2026-12-25 24:00:00", "2026-12-25T10:00:00", "2026-12-25 10:00",
                            "2026##12##25 10*00*00", " 2026-12-25 10:00:00"}) {
        EXPECT_FALSE(CommandLine::ParseNow(bad, &t)) << bad;
    }
}

TEST(CommandLine, MissingAssetsFolderIsAClearError) {
    RunResult r = RunGame("--headless --assets-dir /nonexistent-gatebreak-assets --data-dir " +
                          ::testing::TempDir() + "/gb-cl-data");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.out.find("/nonexistent-gatebreak-assets"), std::string::npos) << r.out;
}

// The validator registers the same templates the level runner spawns from,
// bosses included, so the shipped levels pass it.
TEST(CommandLine, ValidateLevelsPassesTheShippedLevels) {
    RunResult r = RunGame("--validate-levels --data-dir " + ::testing::TempDir() + "/gb-cl-validate");
    EXPECT_EQ(r.status, 0) << r.out;
    // The leading comma and space keep a count such as "10 problems" from matching.
    EXPECT_NE(r.out.find(", 0 problems"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace gb
