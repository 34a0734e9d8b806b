/*
 * Runs the loading cover and the local ads service in a ScreensWorld, moving time on by steps or
 * seconds and counting the callbacks. Where the time scale is set to zero, any progress has to
 * come from unscaled time.
 */
#include <gtest/gtest.h>

#include "platform/ui/LocalAdsService.h"
#include "platform/animation/SkeletonAnimation.h"
#include "screens/ScreensFixture.h"

using namespace gb;
using gb::test::ScreensWorld;

TEST(LoadingCover, PlaysOverAFrozenWorldThenRunsTheDoneActionOnce) {
    ScreensWorld w;
    int done = 0;
    w.canvas->loadingDoneAction = [&] { ++done; };
    Time::SetTimeScale(0.0f);
    w.canvas->Loading();
    w.Step(1);
    EXPECT_TRUE(w.canvas->loading->activeSelf());
    const float length = w.canvas->ani->AnimationDuration(w.canvas->aniStart);
    // The wait below is length - 0.2, so the animation must be clearly longer than that.
    ASSERT_GT(length, 0.5f);
    w.Seconds(length - 0.2f);
    EXPECT_TRUE(w.canvas->loading->activeSelf());
    EXPECT_EQ(done, 0);
    // Together with the wait before it, this ends about 0.2 s past the animation's end.
    w.Seconds(0.4f);
    EXPECT_FALSE(w.canvas->loading->activeSelf());
    EXPECT_EQ(done, 1);

    // A restart plays it again and runs the same action again.
    w.canvas->Loading();
    w.Seconds(length + 0.2f);
    EXPECT_EQ(done, 2);
}

TEST(LoadingCover, AnUnplayableAnimationDoesNotTrapThePlayer) {
    ScreensWorld w;
    int done = 0;
    w.canvas->loadingDoneAction = [&] { ++done; };
    w.canvas->aniStart = "no_such_animation";
    w.canvas->Loading();
    // No step is taken first: Loading itself has to hide the cover and run the action.
    EXPECT_FALSE(w.canvas->loading->activeSelf());
    EXPECT_EQ(done, 1);
}

TEST(LocalAds, RewardedVideoFillsOnRealTimeAndSkipCountsAsNotWatched) {
    ScreensWorld w;
    LocalAdsService* ads = LocalAdsService::Create(w.scene());
    EXPECT_FALSE(ads->IsRewardedVideoReady());  // before Initialize
    ads->Initialize();
    std::vector<bool> results;
    Time::SetTimeScale(0.0f);
    ads->ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
    EXPECT_FALSE(ads->IsInterstitialReady());
    w.Seconds(ads->videoSeconds / 2);
    EXPECT_NEAR(ads->videoProgress(), 0.5f, 0.05f);
    EXPECT_TRUE(results.empty());
    w.Seconds(ads->videoSeconds / 2 + 0.1f);
    ads->ShowRewardedVideo([&](bool watched) { results.push_back(watched); });
    w.Step(1);
    ads->SkipVideo();
    // The first video ran to its end and gave true; the second was skipped after one step and gave
    // false.
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ads->IsShowing());

    // Asked twice at once, the second request is answered without a card.
    int closed = 0;
    ads->ShowInterstitial([&] { ++closed; });
    ads->ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 1);
    // The first request's callback is still waiting, and closing its card runs it.
    ads->CloseInterstitial();
    EXPECT_EQ(closed, 2);
    // The current service is global, while this one was created in w's scene.
    AdsService::SetCurrent(nullptr);
}
