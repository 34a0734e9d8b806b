// The UI scripts under tests/scripts, each run headless by the real
// executable in a fresh data folder, and the driver's own error paths.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/ScriptDriver.h"
#include "support/RunGame.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using Outcome = testing_support::GameOutcome;

// The env text comes before the executable, so it can hold variable assignments or an env command.
// When it is empty the game inherits the test's own environment. The fixed seed makes runs with
// equal arguments comparable.
Outcome RunScript(const std::string& env, const std::string& args) {
    return testing_support::RunGame(env + " " + std::string(GB_EXECUTABLE) + " --headless --seed 1 " + args);
}

// Only for scripts kept with the tests; those a test writes itself are passed by their path in the
// temporary folder.
std::string ScriptPath(const std::string& name) { return std::string(GB_TESTS_DIR) + "/scripts/" + name; }

struct ScriptCase {
    const char* label;
    std::vector<const char*> scripts;  // run one after the other on the same data
    // Placed after the emptied LC_ALL and LC_MESSAGES, so this assignment decides the device
    // language.
    const char* env;
};

class MenuScripts : public ::testing::TestWithParam<ScriptCase> {};

// All scripts of a case share one data folder, so a later script can check what an earlier one
// saved. The first failure ends the case for the same reason.
TEST_P(MenuScripts, Passes) {
    const ScriptCase& c = GetParam();
    testing_support::TempFolder folder;
    for (const char* script : c.scripts) {
        const Outcome r = RunScript(std::string("env LC_ALL= LC_MESSAGES= ") + c.env,
                              "--data-dir " + (folder / "data") + " --dev --script " + ScriptPath(script));
        ASSERT_EQ(r.status, 0) << script << ":\n" << r.out;
    }
}

// BuyHero runs its second script twice: the first time on the data the purchase left, the second
// time on what that check itself saved, so a start that loses the hero while saving shows up too.
INSTANTIATE_TEST_SUITE_P(
    Flows, MenuScripts,
    ::testing::Values(ScriptCase{"FightAndHome", {"fight_and_home.script"}, "LANG=en_US.UTF-8"},
                      ScriptCase{"BuyHero", {"buy_hero.script", "buy_hero_kept.script", "buy_hero_kept.script"},
                                 "LANG=en_US.UTF-8"},
                      ScriptCase{"Carousel", {"carousel.script"}, "LANG=en_US.UTF-8"},
                      ScriptCase{"EquipmentContext", {"equipment_context.script"}, "LANG=en_US.UTF-8"},
                      ScriptCase{"LanguageSwitch", {"language_switch.script"}, "LANG=en_US.UTF-8"},
                      ScriptCase{"VietnameseDevice", {"vietnamese_device.script"}, "LANG=vi_VN.UTF-8"}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.label); });

// Win 1-1, Replay plays it again, the equipment screen shows what the level
// gave, a sale keeps the upgraded copy, and the hero chosen stays chosen
// over the next starts.
TEST(MenuFlows, TheMenusDoWhatTheySay) {
    testing_support::TempFolder folder;
    // Two copies of the same item, equal in typeItem and typeItemDetail, that differ in id and
    // level. This gives the sale an upgraded copy to keep (id 1, level 9) and a plain one to take
    // (id 2, level 1).
    folder.Put("data/DataItem.json",
               R"({"listItem":[{"typeItem":0,"typeItemDetail":1,"id":1,"level":9,"isEquip":false},)"
               R"({"typeItem":0,"typeItemDetail":1,"id":2,"level":1,"isEquip":false}]})");
    // Close enough to level 2 that winning 1-1 gets there (52 are needed).
    folder.Put("data/DataHeroArcher.json", R"({"isUnlock":true,"currentLevel":1,"exp":40.0})");
    for (const char* script : {"menus_keep_their_word.script", "chosen_hero_kept.script", "chosen_hero_kept.script"}) {
        const Outcome r = RunScript("env LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8",
                                    "--data-dir " + (folder / "data") + " --dev --script " + ScriptPath(script));
        ASSERT_EQ(r.status, 0) << script << ":\n" << r.out;
    }
    // Read only after the last start, so the bag must also have survived the two starts that
    // follow the sale.
    const std::string bag = folder.Read("data/DataItem.json");
    // This is a plain text search: it relies on the saved file writing level directly after id,
    // without spaces.
    EXPECT_NE(bag.find(R"("id":1,"level":9)"), std::string::npos) << bag;
    // The comma in the pattern ends the number, so an id such as 20 is not taken for 2.
    EXPECT_EQ(bag.find(R"("id":2,)"), std::string::npos) << bag;
}

// The interstitial rules run in the game on Android and nowhere else: the
// first of two pauses shows one, the second none, and the first win one.
TEST(MenuFlows, InterstitialsFollowThePlatformsRules) {
    // The first pair is written out to give the list its element type; the second is converted to
    // it.
    for (const auto& [platform, adverts] : {std::pair{"android", 2}, {"desktop", 0}}) {
        SCOPED_TRACE(platform);
        testing_support::TempFolder folder;
        // Both platforms get the same script and the same advert answer, so a difference in the
        // count can come only from the platform.
        const Outcome r = RunScript("", std::string("--platform ") + platform + " --ads watch --data-dir " +
                                            (folder / "data") + " --script " + ScriptPath("ads_rules.script"));
        ASSERT_EQ(r.status, 0) << r.out;
        int shown = 0;
        // Each search starts one character past the last match, so every logged interstitial is
        // counted once.
        for (size_t at = r.out.find("Ads: interstitial"); at != std::string::npos;
             at = r.out.find("Ads: interstitial", at + 1))
            ++shown;
        // Prints just the end of a long log. The size is tested first because the unsigned
        // subtraction would wrap for output under 3000 characters.
        EXPECT_EQ(shown, adverts) << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0);
    }
}

// Parse reports failure by its return value and puts the line number, counted from 1, in front of
// the message.
TEST(ScriptDriverTest, BadLinesAreRejectedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"tap a\nfrobnicate b\n", "2: not a script line"},
        {"wait soon\n", "1: wait needs a number of seconds"},
        {"# fine\n\nexpect x text \"open\n", "3: a quoted text is not closed"},
        {"waitfor a shown\n", "1: waitfor waits for visible, hidden, pressable or unpressable"},
        {"key Hyper\n", "1: unknown key Hyper"},
        {"swipe sideways\n", "1: swipe goes left, right, up or down"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(ScriptDriver::Parse(c.text, &commands, &error)) << c.text;
        // Matches the start of the message only, so the parser may add details after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::vector<ScriptCommand> commands;
    std::string error;
    // One line for each form whose parts are easy to mix up. The quoted text must stay one value
    // with its space and lose its quotes, and the comparison sign of the second line is kept in
    // the text field.
    ASSERT_TRUE(ScriptDriver::Parse("expect home.coin.txt text \"1 000\"\nexpect coins > 5\nhold a 0.5\n", &commands,
                                    &error))
        << error;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].text, "1 000");
    EXPECT_EQ(commands[1].text, ">");
    EXPECT_EQ(commands[2].line, 3);
}

// Status 2 stands for a script that could not be parsed, status 1 for one that ran and met
// something it did not expect. Both kinds of message name the script and the line.
TEST(ScriptDriverTest, ExitStatusTellsABadScriptFromAFailedExpectation) {
    testing_support::TempFolder folder;
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the game opens it.
        std::ofstream(folder / "bad.script") << "tap title.btnPlay\nleap home\n";
        const Outcome r = RunScript("", "--data-dir " + (folder / "data") + " --script " + (folder / "bad.script"));
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find("bad.script:2: not a script line"), std::string::npos) << r.out;
    }
    {
        std::ofstream(folder / "fails.script") << "wait 0.1\nexpect title.btnPlay text \"GO\"\n";
        // The language is set because the expected message quotes the button's label as shown on
        // screen.
        const Outcome r = RunScript("LANG=en_US.UTF-8", "--data-dir " + (folder / "data") + " --script " + (folder / "fails.script"));
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("fails.script:2: expected title.btnPlay text \"GO\", saw \"PLAY\""), std::string::npos)
            << r.out;
    }
    {
        // The title hides the home page: its buttons cannot be tapped yet.
        std::ofstream(folder / "covered.script") << "tap home.btnHero\n";
        // A tap on a hidden button is not skipped: it ends the run with status 1, like a failed
        // expect line.
        const Outcome r = RunScript("", "--data-dir " + (folder / "data") + " --script " + (folder / "covered.script"));
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.out.find("covered.script:1: expected home.btnHero on screen, saw it hidden"), std::string::npos)
            << r.out;
    }
}

}  // namespace
}  // namespace gb

namespace gb {
namespace {

// Closing the game in the middle of a level keeps what the hero earned, as
// leaving the level through its popups would.
TEST(GameMode, ClosingMidLevelKeepsTheHerosExperience) {
    testing_support::TempFolder folder;
    // Every tap on a menu first waits for its button to be pressable, since a tap on one still
    // hidden would fail the run. The last expect shows that the pause button is still there after
    // 30 seconds of play, so the script ends, and the game closes, with the level unfinished.
    std::ofstream(folder / "fight.script") << "wait 2.1\ntap title.btnPlay\nwaitfor home.btnModeLevel pressable\n"
                                              "tap home.btnModeLevel\nwaitfor selectLevel.level.1-1 pressable\n"
                                              "tap selectLevel.level.1-1\nwaitfor selectLevel.btnFight pressable\n"
                                              "tap selectLevel.btnFight\nwaitfor hud.btnPause pressable\n"
                                              "autoplay on\nwait 30\nexpect hud.btnPause visible\n";
    const Outcome r = RunScript("", "--data-dir " + (folder / "data") + " --script " + (folder / "fight.script"));
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string hero = folder.Read("data/DataHeroArcher.json");
    // The six characters skipped below are the key with its quotes and colon; the number
    // conversion then stops by itself at the next comma or brace.
    const auto at = hero.find("\"exp\":");
    ASSERT_NE(at, std::string::npos) << hero;
    EXPECT_GT(std::stod(hero.substr(at + 6)), 0.0) << hero;
}

}  // namespace
}  // namespace gb

namespace gb {
namespace {

// With --autoplay and no level the bot plays whatever level the menus start,
// and --summary reports each one as it ends, counted from its own start.
TEST(GameMode, TheBotPlaysTheLevelsTheMenusStart) {
    testing_support::TempFolder folder;
    // The script starts only the first level from the menus and reaches the second through the
    // Next button. Waiting for the pause button between the two win popups makes the last wait
    // belong to the second level's popup.
    std::ofstream(folder / "two.script") << "wait 2.1\ntap title.btnPlay\nwaitfor home.btnModeLevel pressable\n"
                                            "tap home.btnModeLevel\nwaitfor selectLevel.level.1-1 pressable\n"
                                            "tap selectLevel.level.1-1\nwaitfor selectLevel.btnFight pressable\n"
                                            "tap selectLevel.btnFight\nwaitfor popup.win.btnNext pressable 600\n"
                                            "tap popup.win.btnNext\nwaitfor hud.btnPause pressable\n"
                                            "waitfor popup.win.btnHome pressable 600\n";
    const Outcome r = RunScript("", "--autoplay --summary --data-dir " + (folder / "data") + " --script " +
                                        (folder / "two.script"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::vector<std::string> lines;
    // Each summary is one line of JSON within the log, so it is cut from its opening brace to the
    // end of that line.
    for (size_t at = r.out.find("{\"result\""); at != std::string::npos; at = r.out.find("{\"result\"", at + 1))
        lines.push_back(r.out.substr(at, r.out.find('\n', at) - at));
    ASSERT_EQ(lines.size(), 2u) << r.out;
    // The offset of 8 skips the key with its quotes and colon. A line without the key gives -1,
    // which is no possible count.
    auto kills = [](const std::string& line) {
        const size_t at = line.find("\"kills\":");
        return at == std::string::npos ? -1 : std::stoi(line.substr(at + 8));
    };
    for (int level = 1; level <= 2; ++level) {
        const std::string& line = lines[static_cast<size_t>(level - 1)];
        // The start of the line fixes the result, the level and the hero together, so the
        // summaries must also come in the order played.
        EXPECT_EQ(line.rfind("{\"result\":\"win\",\"level\":" + std::to_string(level) + ",\"hero\":\"Archer\"", 0), 0u)
            << line;
        // Each level's count starts again: a won level counts its own enemies,
        // as the level played alone does.
        const Outcome alone = RunScript("", "--level " + std::to_string(level) + " --hero Archer --autoplay --summary "
                                            "--data-dir " + (folder / ("alone" + std::to_string(level))));
        // Finding a win line also stands in for a check of this run's exit status: without a win
        // there is no count to compare.
        const size_t at = alone.out.find("{\"result\":\"win\"");
        ASSERT_NE(at, std::string::npos) << alone.out;
        EXPECT_EQ(kills(line), kills(alone.out.substr(at))) << line;
    }
}

}  // namespace
}  // namespace gb
