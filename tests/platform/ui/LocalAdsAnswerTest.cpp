// The local ads service answering at once, as scripts ask with --ads.
#include <gtest/gtest.h>

#include "platform/ui/LocalAdsService.h"
#include "support/HeadlessWorld.h"

namespace gb {
namespace {

TEST(LocalAdsAnswerTest, WatchSkipAndNoneAnswerWithoutCards) {
    const struct {
        const char* name;
        bool ready;
        bool watched;
        // Sum of videos and interstitials. A skipped video still counts as shown, so "skip" gives
        // 2 like "watch", while "none" gives 0.
        int shown;
    } cases[] = {{"watch", true, true, 2}, {"skip", true, false, 2}, {"none", false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::HeadlessWorld world;
        LocalAdsService* ads = LocalAdsService::Create(world.scene());
        ASSERT_TRUE(LocalAdsService::ParseAnswer(c.name, &ads->answer));
        ads->Initialize();
        EXPECT_EQ(ads->IsRewardedVideoReady(), c.ready);
        EXPECT_EQ(ads->IsInterstitialReady(), c.ready);
        int answers = 0;
        // Starts as the opposite of the expected value, so a callback that never sets it fails the
        // check.
        bool watched = !c.watched;
        ads->ShowRewardedVideo([&](bool w) {
            watched = w;
            ++answers;
        });
        ads->ShowInterstitial([&] { ++answers; });
        // No frame is stepped in between, so both callbacks must have run inside the Show calls,
        // even when no ad is ready.
        EXPECT_EQ(answers, 2) << "both answered at once";
        EXPECT_EQ(watched, c.watched);
        EXPECT_FALSE(ads->IsShowing());
        EXPECT_EQ(ads->videosShown + ads->interstitialsShown, c.shown);
        world.scene().DestroyAll();
    }
    LocalAdsService::Answer a;
    // An unknown word is refused.
    EXPECT_FALSE(LocalAdsService::ParseAnswer("sometimes", &a));
}

}  // namespace
}  // namespace gb
