// Xvfb, the game in a window driven by a UI script: the equipment screen with
// items worn, its item-upgrade tab, and the bag with a grade's panel open, in
// English and in Vietnamese.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "PngImage.h"
#include "ShotRun.h"
#include "screens/PopupWidgets.h"
#include "support/TempFolder.h"

namespace {

using gb::testing_support::TempFolder;

// SHOTS is a placeholder that TakeShots replaces with the run's own folder. The waitfor lines hold
// the script until a screen has the named widget ready, and the fixed waits before the screenshots
// leave time for the picture to settle. The last command ends the program, which the std::system
// call in TakeShots waits for.
const char* kScript = R"(tap title.btnPlay
waitfor home.btnEquip pressable
tap home.btnEquip
waitfor equip.txtDamage visible
wait 0.5
screenshot SHOTS/equip.png
tap equip.tab.1
wait 0.5
screenshot SHOTS/upgrade.png
tap equip.btnBack
waitfor home.btnBag pressable
tap home.btnBag
waitfor bag.cell.0 pressable
tap bag.cell.0
waitfor bag.detail.btnSell pressable
wait 0.6
screenshot SHOTS/bag.png
quit
)";

// Gold is the colour of the hero's name, the grade's name and the item levels.
int GoldPixels(const gbtest::PngImage& png) {
    return png.Count(0, 0, png.width, png.height, [](const gb::Color& c) { return gbtest::Near(c, gb::PopupWidgets::kGold, 0.08f); });
}

struct Shots {
    gbtest::PngImage equip, upgrade, bag;
};

// Runs the game once in the given locale and loads its three pictures. The ASSERT macros need a
// function returning void, so the result goes out through the pointer.
void TakeShots(const TempFolder& folder, const std::string& lang, Shots* shots) {
    // A hero wearing a sword, a ring and an armor, and two spare swords.
    folder.Put("data/DataItem.json",
               R"({"listItem":[{"typeItem":0,"typeItemDetail":3,"id":1,"level":4,"isEquip":true},)"
               R"({"typeItem":1,"typeItemDetail":5,"id":2,"level":2,"isEquip":true},)"
               R"({"typeItem":2,"typeItemDetail":7,"id":3,"level":10,"isEquip":true},)"
               R"({"typeItem":0,"typeItemDetail":4,"id":4,"level":1,"isEquip":false},)"
               R"({"typeItem":0,"typeItemDetail":4,"id":5,"level":1,"isEquip":false}]})");
    // The slots name ids 1, 2 and 3, the same items that carry isEquip in the item file, so the
    // two saves agree on what is worn.
    folder.Put("data/DataHeroArcher.json",
               R"({"isUnlock":true,"currentLevel":4,"exp":12,"slotItems":[{"isSet":true,"id":1},{"isSet":true,"id":2},{"isSet":true,"id":3}]})");
    std::string script = kScript;
    // Each search starts again at the beginning, so the folder's path must not itself contain the
    // placeholder.
    for (size_t at = script.find("SHOTS"); at != std::string::npos; at = script.find("SHOTS")) script.replace(at, 5, folder / "");
    std::ofstream(folder / "shots.script") << script;
    // LC_ALL and LC_MESSAGES outrank LANG, so they are emptied to let LANG alone choose the
    // language, whatever the machine running the test has set.
    const std::string cmd = "env LC_ALL= LC_MESSAGES= LANG=" + lang + " " + std::string(GB_EXECUTABLE) +
                            " --seed 1 --data-dir " + (folder / "data") + " --script " + (folder / "shots.script") +
                            " > " + (folder / "out.txt") + " 2>&1";
    const int raw = std::system(cmd.c_str());
    // The raw value is a wait status, not an exit code: a run killed by a signal fails the first
    // half, a non-zero exit the second.
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << folder.Read("out.txt");
    ASSERT_TRUE(shots->equip.Load(folder / "equip.png"));
    ASSERT_TRUE(shots->upgrade.Load(folder / "upgrade.png"));
    ASSERT_TRUE(shots->bag.Load(folder / "bag.png"));
}

int DifferentPixels(const gbtest::PngImage& a, const gbtest::PngImage& b) {
    // Pictures of different sizes count as wholly different, which also keeps the loop below from
    // indexing past the smaller one.
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        n += (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ? 1 : 0;
    return n;
}

TEST(WindowGrowth, EquipmentUpgradesAndBagInBothLanguages) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    // Each language gets its own folder, so neither run sees the other's saves or overwrites its
    // pictures.
    TempFolder english, vietnamese;
    Shots en, vi;
    TakeShots(english, "en_US.UTF-8", &en);
    TakeShots(vietnamese, "vi_VN.UTF-8", &vi);
    for (const Shots* s : {&en, &vi}) {
        EXPECT_GT(GoldPixels(s->equip), 300) << "the hero's name";
        EXPECT_GT(GoldPixels(s->upgrade), 300) << "the item levels";
        EXPECT_GT(GoldPixels(s->bag), 300) << "the grade's name and price";
        EXPECT_GT(DifferentPixels(s->equip, s->upgrade), 10000) << "the tab changes the lower area";
    }
    // The same screens, other words.
    EXPECT_GT(DifferentPixels(en.equip, vi.equip), 2000);
    EXPECT_GT(DifferentPixels(en.bag, vi.bag), 2000);
}

}  // namespace
