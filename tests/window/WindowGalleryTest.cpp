// The gallery as a player starts it: the real executable in a window under
// Xvfb, asked for a screenshot. The picture must show the reference
// character, recognised by the colours its skeleton file paints with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"
#include "window/PngImage.h"
#include "window/ShotColours.h"
#include "window/ShotRun.h"

namespace {

TEST(WindowGallery, ScreenshotShowsTheCharacter) {
    GB_WINDOW_TEST_NEEDS_DISPLAY();
    gb::testing_support::TempFolder folder;
    const gbtest::ShotRun run = gbtest::RunShot(folder, "--gallery", "shot.png", "1.5");
    ASSERT_TRUE(run.ok) << run.out << run.log;
    const std::string& shot = run.shot;

    gbtest::PngImage png;
    ASSERT_TRUE(png.Load(shot));
    ASSERT_GT(png.width, 0);

    // Not blank: the picture holds many different colours.
    std::set<uint32_t> distinct;
    for (size_t i = 0; i + 3 < png.rgba.size(); i += 4 * 97)
        distinct.insert(png.rgba[i] << 16 | png.rgba[i + 1] << 8 | png.rgba[i + 2]);
    EXPECT_GT(distinct.size(), 50u);

    const std::set<std::string> colours = gbtest::RigColours("humanoid.json");
    ASSERT_GT(colours.size(), 5u);

    int seen = 0;
    for (const std::string& hex : colours) {
        const gb::Color c = gbtest::FromHex(hex);
        const int n = png.Count(0, 0, png.width, png.height, [&](const gb::Color& p) { return gbtest::Near(p, c, 0.05f); });
        if (n >= 10) ++seen;
    }
    // Gradients blend between their end colours, so not every listed colour
    // shows exactly; a character on screen shows a good share of them.
    EXPECT_GE(seen, 4) << "of " << colours.size() << " character colours";
}

}  // namespace
