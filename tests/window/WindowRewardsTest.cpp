// The reward popups as a player sees them, in English and in Vietnamese:
// the real executable in a window under Xvfb, driven by a UI script that
// opens each popup, checks its texts and takes a screenshot.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "platform/window/WindowViewport.h"
#include "support/TempFolder.h"
#include "window/PngImage.h"
#include "window/ShotRun.h"

namespace rewards_window {

// A locale and the text each popup must show in it; Script writes these texts into its expect
// lines.
struct Language {
    const char* name;
    const char* lang;
    const char* daily;   ///< the quest popup's first tab
    const char* day1;    ///< the first gift card
    const char* coins;   ///< the shop's first tab
    const char* title;   ///< the gems-for-coins title
};

const Language kLanguages[] = {
    {"english", "en_US.UTF-8", "Daily", "Day 1", "Coins", "Buy any of the following package of Gold"},
    {"vietnamese", "vi_VN.UTF-8", "Hằng ngày", "Ngày 1", "Vàng", "Mua bất kỳ gói vàng nào dưới đây"},
};

// These names form the screenshot file names, so they must match the ones Script passes to its
// shot helper.
const char* const kPopups[] = {"quest", "gift", "shop", "usegem"};

// Builds one walk through all four popups. Each popup is closed before the next button on the home
// screen is tapped, and its text is checked before its picture is taken; the last one stays open
// when the script ends.
std::string Script(const Language& l, const gb::testing_support::TempFolder& folder) {
    // The language name is part of the file name, so kept copies from the two runs do not
    // overwrite each other.
    auto shot = [&](const char* popup) { return "screenshot " + (folder / (std::string(l.name) + "_" + popup + ".png")) + "\n"; };
    return std::string("wait 2.1\ntap title.btnPlay\nwaitfor home.btnQuest pressable\n") +
           "tap home.btnQuest\nwaitfor quest.btnBack pressable\nwait 0.5\n" +
           "expect quest.tabQuest.0 text \"" + l.daily + "\"\n" + shot("quest") +
           "tap quest.btnBack\nwait 0.5\n" +
           "tap home.btnGift\nwaitfor gift.btnBack pressable\nwait 0.5\n" +
           "expect gift.day.1.txtDay text \"" + l.day1 + "\"\n" + shot("gift") +
           "tap gift.btnBack\nwait 0.5\n" +
           "tap home.btnShop\nwaitfor shop.btnClose pressable\nwait 0.5\n" +
           "expect shop.tabShop.0 text \"" + l.coins + "\"\n" + shot("shop") +
           "tap shop.btnClose\nwait 0.5\n" +
           "tap home.coin.btnAdd\nwaitfor useGemBuyCoin.btnClose pressable\nwait 0.5\n" +
           "expect useGemBuyCoin.txtTime text \"" + l.title + "\"\n" + shot("usegem");
}

/// Share of the picture in the title banner's gold, around the banner's place.
int GoldenPixels(const gbtest::PngImage& png) {
    // The banner's place is known in canvas units only, so the picture's real size is mapped
    // first; the result is a number of pixels.
    gb::WindowViewport mapping;
    mapping.SetWindowSize({png.width, png.height});
    // The box is 400 wide and centred on x = 960, since (760 + 1160) / 2 = 960.
    const glm::vec2 a = mapping.CanvasToWindow({760, 100});
    const glm::vec2 b = mapping.CanvasToWindow({1160, 260});
    return png.Count(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y),
                     [](const gb::Color& c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.4f; });
}

// Counts coarse shades, so that faint noise or a soft gradient does not pass for a full picture.
int Colours(const gbtest::PngImage& png) {
    std::set<int> seen;
    for (int y = 0; y < png.height; y += 7)
        for (int x = 0; x < png.width; x += 7) {
            const gb::Color c = png.At(x, y);
            // Each channel shrinks to 0..15 and takes its own four bits of the key, so two
            // different shades never share one. White gives 15 * 256 + 15 * 16 + 15 = 4095.
            seen.insert(int(c.r * 15) * 256 + int(c.g * 15) * 16 + int(c.b * 15));
        }
    return static_cast<int>(seen.size());
}

TEST(WindowRewards, QuestGiftShopAndGemsForCoinsInBothLanguages) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    // A new folder per language gives each run its own empty save data, so coins or claimed gifts
    // from the first cannot change the second.
    for (const Language& l : kLanguages) {
        SCOPED_TRACE(l.name);
        gb::testing_support::TempFolder folder;
        const std::string script = folder / "rewards.script";
        std::ofstream(script) << Script(l, folder);
        const std::string cmd = "env LC_ALL= LC_MESSAGES= LANG=" + std::string(l.lang) + " " + GB_EXECUTABLE +
                                " --seed 1 --data-dir " + (folder / "data") + " --script " + script + " > " +
                                (folder / "out.txt") + " 2>&1";
        // The game runs to its end here; only then are the pictures read. A crash and a non-zero
        // exit both stop the test, with the game's output as the message.
        const int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << folder.Read("out.txt");
        for (const char* popup : kPopups) {
            SCOPED_TRACE(popup);
            const std::string file = folder / (std::string(l.name) + "_" + popup + ".png");
            gbtest::PngImage png;
            ASSERT_TRUE(png.Load(file));
            EXPECT_GT(Colours(png), 40) << "a full picture, not a blank screen";
            EXPECT_GT(GoldenPixels(png), 200) << "the popup's title banner";
            // An absolute path in GB_KEEP_SCREENSHOTS names the folder to copy to; any other
            // value, such as 1, means /tmp. The copy comes after the checks, and its result does
            // not affect the test.
            if (const char* keep = std::getenv("GB_KEEP_SCREENSHOTS"))
                std::system(("cp " + file + " " + std::string(keep[0] == '/' ? keep : "/tmp")).c_str());
        }
    }
}

}  // namespace rewards_window
