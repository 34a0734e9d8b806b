/*
 * Tests the skill buttons: how a cooldown is written as text, which buttons a skill list shows,
 * and how the cooldown picture empties. The button tests run on a full HeroWorld, whose frames
 * drive the cooldown.
 */
#include <gtest/gtest.h>

#include "heroes/HeroFixture.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace gb {
namespace {

using test::HeroWorld;

// Covers rounding up into a new digit (9.96), a small negative that loses its sign (-0.02) and a
// half rounded away from zero (-1.25).
TEST(ButtonCooldown, FormatsOneDecimalWithGrouping) {
    const std::pair<float, const char*> cases[] = {
        {2.5f, "2.5"}, {0.04f, "0.0"}, {9.96f, "10.0"}, {1234.56f, "1,234.6"}, {1234567.0f, "1,234,567.0"},
        {-0.02f, "0.0"}, {-1.25f, "-1.3"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(ButtonCooldown::FormatN1(value), text) << value;
}

TEST(InputControl, ShowsOneButtonPerSkillAndTheAttackPicture) {
    HeroWorld w;  // the test hero has three skills
    for (int i = 0; i < 4; ++i) {
        ButtonCooldown& b = *w.controls->btnSkills[static_cast<size_t>(i)];
        EXPECT_EQ(b.gameObject().activeSelf(), i < 3) << i;
        EXPECT_FALSE(b.isCoolDown());
    }
    EXPECT_EQ(w.controls->btnSkills[1]->imgBtn->spriteName(), "iconCyclone");
    EXPECT_EQ(w.controls->imgAtk->spriteName(), "atkIcon");

    // A cooldown left from the previous hero is cleared by the next load.
    w.controls->SetCoolDownSkill(0, 4);
    // An empty skill list hides the buttons as well as ending their cooldowns.
    w.controls->LoadSkill({}, "other");
    EXPECT_FALSE(w.controls->btnSkills[0]->isCoolDown());
    EXPECT_FALSE(w.controls->btnSkills[0]->gameObject().activeSelf());
    w.controls->SetCoolDownSkill(9, 1);  // logged, ignored
}

TEST(ButtonCooldown, EmptiesOverTheCooldownInGameTime) {
    for (float scale : {1.0f, 0.5f}) {
        HeroWorld w;
        ButtonCooldown& b = *w.controls->btnSkills[0];
        Time::SetTimeScale(scale);
        b.StartCoolDown(2.5f);
        EXPECT_EQ(b.txtTimeCoolDown->text(), "2.5");
        EXPECT_FLOAT_EQ(b.imgCoolDown->fillAmount, 1.0f);
        EXPECT_TRUE(b.imgCoolDown->gameObject().activeSelf());
        w.Seconds(1.25f);
        // At scale 0.5, 1.25 s of frames are 0.625 s of game time, a quarter of 2.5, so 0.75 is
        // left.
        EXPECT_NEAR(b.imgCoolDown->fillAmount, 1.0f - 0.5f * scale, 0.02f) << scale;
        // Steps the rest plus a small margin: at scale 0.5 that is 3.8 s more, 5.05 s in all.
        w.Seconds(2.5f / scale - 1.25f + 0.05f);
        EXPECT_FALSE(b.isCoolDown()) << scale;
        EXPECT_FALSE(b.imgCoolDown->gameObject().activeSelf());
        EXPECT_FALSE(b.txtTimeCoolDown->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace gb
