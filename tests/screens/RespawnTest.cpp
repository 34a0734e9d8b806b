#include <gtest/gtest.h>

#include "heroes/HeroFixture.h"
#include "platform/ui/UiButton.h"
#include "screens/CanvasGamePlay.h"
#include "screens/Gameover.h"
#include "screens/LevelFlow.h"
#include "screens/PopupControl.h"
#include "screens/ResultEntrance.h"

using namespace gb;

// The whole road from a lethal hit to standing up again where the hero fell.
TEST(GameoverRespawn, DeathOpensThePopupAndGemsBuyARespawnOnTheSpot) {
    test::HeroWorld w;
    CanvasGamePlay* canvas = CanvasGamePlay::Create(w.engine.scene());
    canvas->ConnectHeroHooks();
    LevelFlow::playerControl = [&] { return static_cast<PlayerControl*>(w.hero); };
    Gameover* over = canvas->popupControl->gameover.Get();
    ASSERT_TRUE(DataControl::SaveDataGem(15, false));
    w.hero->transform().localPosition.x = 4.0f;

    DamageAttack hit;
    hit.canHurt = true;
    hit.damage = 1e9f;
    w.hero->TakeDamage(hit);
    w.StepUntil([&] { return over->gameObject().activeSelf(); }, 2000);
    ASSERT_TRUE(over->gameObject().activeSelf());
    // The slow motion ends in the same moment and speeds time up; the popup
    // holds the world frozen from its first frame on.
    w.Step(1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);

    w.Seconds(ResultEntrance::kTotalSeconds + 0.1f);
    ASSERT_TRUE(over->btnResSpawn->interactable);
    over->btnResSpawn->Click();
    w.Step(1);
    EXPECT_EQ(DataControl::GetDataCoin(false), 5);
    EXPECT_FALSE(w.hero->isDead);
    EXPECT_FLOAT_EQ(w.hero->currentHP, w.hero->hp);
    EXPECT_FLOAT_EQ(w.hero->transform().localPosition.x, 4.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(over->gameObject().activeSelf());
    LevelFlow::Reset();
}
