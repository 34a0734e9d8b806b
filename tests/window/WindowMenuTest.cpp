// The menu screens as a player sees them, in a real window under Xvfb, in
// both languages: a script walks title, home, stage page, hero picker and
// hero carousel, checks their texts and screenshots each; every picture
// must show the screen's own artwork, not a blank or half-drawn frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "support/TempFolder.h"
#include "window/PngImage.h"
#include "window/ShotColours.h"
#include "window/ShotRun.h"

namespace menu_window {

// Pairs a screenshot with artwork that proves the right screen was up when it was taken.
struct Shot {
    const char* file;
    const char* sprite;  // a sprite of assets/ui/menu.json the screen must show
};

// One run of the test: the locale to start the game in and the words its screens must then show.
struct LanguageCase {
    const char* label;
    const char* lang;
    const char* play, *adventure, *fight, *level;
};

class WindowMenu : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(WindowMenu, ScreensShowTheirArtAndTexts) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    const LanguageCase& c = GetParam();
    gb::testing_support::TempFolder folder;
    // The script text below puts each expect before the screenshot of the same screen, so a wrong
    // text is met before the picture is taken. It has no quit line: the test relies on the program
    // ending by itself after the last step.
    const std::string script = folder / "menu.script";
    std::ofstream(script) << "wait 1.0\n"
                          << "expect title.btnPlay text \"" << c.play << "\"\n"
                          << "screenshot " << (folder / "title.png") << "\n"
                          << "wait 1.2\ntap title.btnPlay\nwaitfor home.btnModeLevel pressable\n"
                          << "expect home.btnModeLevel text \"" << c.adventure << "\"\n"
                          << "screenshot " << (folder / "home.png") << "\n"
                          << "tap home.btnModeLevel\nwaitfor selectLevel.level.1-1 pressable\nwait 0.3\n"
                          << "screenshot " << (folder / "levels.png") << "\n"
                          << "tap selectLevel.level.1-1\nwaitfor selectLevel.btnFight pressable\n"
                          << "expect selectLevel.btnFight text \"" << c.fight << "\"\n"
                          << "screenshot " << (folder / "picker.png") << "\n"
                          << "tap selectLevel.btnClose\ntap selectLevel.btnBack\nwaitfor home.btnHero pressable\n"
                          << "tap home.btnHero\nwaitfor selectHero.btnBack pressable\nwait 0.8\n"
                          << "expect selectHero.txtCurrLv text \"" << c.level << "\"\n"
                          << "screenshot " << (folder / "heroes.png") << "\n";
    // An empty LC_ALL and LC_MESSAGES count as unset, which leaves the choice of language to LANG.
    // Both output streams go to out.txt, so the failure message below can show them.
    const std::string cmd = std::string("env LC_ALL= LC_MESSAGES= LANG=") + c.lang + " " + GB_EXECUTABLE +
                            " --seed 1 --data-dir " + (folder / "data") + " --script " + script + " > " +
                            (folder / "out.txt") + " 2>&1";
    // std::system blocks until the game has exited, so the pictures are complete when they are
    // loaded. A game killed by a signal fails WIFEXITED, and a non-zero exit code fails the second
    // half.
    const int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << folder.Read("out.txt");

    // The file names must match those in the script above, and the sprite names must exist in
    // menu.json.
    const Shot shots[] = {{"title.png", "title_ribbon"},
                          {"home.png", "mode_card"},
                          {"levels.png", "level_open"},
                          {"picker.png", "row_panel"},
                          {"heroes.png", "card_hero"}};
    for (const Shot& s : shots) {
        gbtest::PngImage png;
        ASSERT_TRUE(png.Load(folder / s.file)) << s.file;
        // Not blank: many colours across the frame.
        std::set<uint32_t> colours;
        // Every seventh pixel of every seventh row is enough to tell a painted screen from a flat
        // one, at about 1/49 of the work.
        for (int y = 0; y < png.height; y += 7)
            for (int x = 0; x < png.width; x += 7) {
                // Four bytes per pixel, rows stored one after another. In a picture 1280 wide,
                // pixel (7, 7) starts at byte (7 * 1280 + 7) * 4 = 35868. The cast makes the whole
                // product size_t.
                const size_t i = (static_cast<size_t>(y) * png.width + x) * 4;
                colours.insert(png.rgba[i] << 16 | png.rgba[i + 1] << 8 | png.rgba[i + 2]);
            }
        EXPECT_GT(colours.size(), 300u) << s.file;
        // Many colours alone could come from the wrong screen, so at least one colour of this
        // screen's own sprite must also be found somewhere in the full height.
        const std::set<std::string> mine = gbtest::SpriteColours("menu.json", s.sprite);
        EXPECT_GE(gbtest::ColoursSeen(png, mine, {}, 0, png.height), 1) << s.file << " lacks " << s.sprite;
    }
}

// The label becomes the end of the test's name, so it has to be unique and made of letters, digits
// or underscores. The expected words are compared with what the game shows, so a changed
// translation needs a change here too.
INSTANTIATE_TEST_SUITE_P(Languages, WindowMenu,
                         ::testing::Values(LanguageCase{"English", "en_US.UTF-8", "PLAY", "Adventure", "FIGHT", "Lv. 1"},
                                           LanguageCase{"Vietnamese", "vi_VN.UTF-8", "CHƠI", "Phiêu lưu", "CHIẾN",
                                                        "Cấp 1"}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.label); });

}  // namespace menu_window
