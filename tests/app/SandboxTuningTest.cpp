/*
 * Checks how the yard's settings are read. One test loads the shipped file and makes sure that its
 * numbers fit the yard. The other feeds short texts straight to Parse, and each case pairs a text
 * with a condition that the result must meet. Broken values are repaired one by one, while text
 * that cannot be used at all gives the built-in settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/SandboxTuning.h"
#include "support/HeadlessWorld.h"

namespace gb {
namespace {

TEST(SandboxTuning, ShippedFileIsReadAndKeepsEveryDummyInsideTheFence) {
    testing_support::HeadlessWorld w;
    const SandboxTuning t = SandboxTuning::Load();
    EXPECT_GE(t.dummyX.size(), 3u);
    // Positions run to both sides of the middle, so the distance is what counts.
    for (float x : t.dummyX) EXPECT_LE(std::fabs(x), t.yardHalfWidth);
    EXPECT_GT(t.dummy.hpPerHeroAttack, 0.0f);
    EXPECT_LE(std::fabs(t.heroStartX), t.yardHalfWidth);
}

TEST(SandboxTuning, BadValuesAreCorrectedAndBadTextFallsBack) {
    // Cases compare with these and not with written-out numbers, so the built-in values can change
    // without touching the tests.
    const SandboxTuning defaults;
    struct Case {
        const char* what;
        const char* text;
        std::function<bool(const SandboxTuning&)> holds;
    };
    // Out-of-range values are not all treated alike. With a half width of 5, dummies at 12 and -30
    // move to 5 and -5, but a hero at 40 goes back to 0. A wrongly typed dummyX discards the whole
    // text, so even the valid half width of 3 next to it is lost.
    const Case cases[] = {
        {"missing keys keep the built-in values", R"({"yardHalfWidth": 7})",
         [&](const SandboxTuning& t) { return t.yardHalfWidth == 7.0f && t.dummyX == defaults.dummyX; }},
        {"a dummy past the fence stands at it", R"({"yardHalfWidth": 5, "dummyX": [2, 12, -30]})",
         [](const SandboxTuning& t) { return t.dummyX == std::vector<float>{2.0f, 5.0f, -5.0f}; }},
        {"no dummies gets the built-in row", R"({"dummyX": []})",
         [&](const SandboxTuning& t) { return t.dummyX == defaults.dummyX; }},
        {"a hero outside the fence starts in the middle", R"({"heroStartX": 40})",
         [](const SandboxTuning& t) { return t.heroStartX == 0.0f; }},
        {"negative times become zero", R"({"dummy": {"respawnSeconds": -1, "downSeconds": -2, "pushSpeed": -3}})",
         [](const SandboxTuning& t) {
             // All three are negative in the text, and each must end as exactly zero.
             return t.dummy.respawnSeconds == 0.0f && t.dummy.downSeconds == 0.0f && t.dummy.pushSpeed == 0.0f;
         }},
        {"level below 1 and no base health", R"({"dummy": {"level": 0, "hpStart": -5}})",
         [&](const SandboxTuning& t) { return t.dummy.level == 1 && t.dummy.hpStart == defaults.dummy.hpStart; }},
        {"health from the level formula when asked", R"({"dummy": {"hpPerHeroAttack": 0}})",
         [](const SandboxTuning& t) { return t.dummy.hpPerHeroAttack == 0.0f; }},
        {"a yard with no room", R"({"yardHalfWidth": 0})",
         [&](const SandboxTuning& t) { return t.yardHalfWidth == defaults.yardHalfWidth; }},
        {"not JSON", "{dummyX: [1,", [&](const SandboxTuning& t) { return t.dummyX == defaults.dummyX; }},
        {"wrong types", R"({"dummyX": "here", "yardHalfWidth": 3})",
         [&](const SandboxTuning& t) { return t.dummyX == defaults.dummyX && t.yardHalfWidth == defaults.yardHalfWidth; }},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.holds(SandboxTuning::Parse(c.text))) << c.what;
}

}  // namespace
}  // namespace gb
