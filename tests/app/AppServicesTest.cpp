#include <gtest/gtest.h>

#include "app/AppServices.h"
#include "core/AdsHooks.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

// --platform is what turns the advert rules on; it must reach the one
// question the level runner, the hero and the pause ask, and leave with the run.
TEST(AppServicesPlatform, TheCommandLinePlatformAnswersTheAdvertRules) {
    for (const auto& [platform, android] : {std::pair{"android", true}, {"desktop", false}}) {
        SCOPED_TRACE(platform);
        testing_support::TempFolder folder;
        CommandLine cl;
        cl.headless = true;
        cl.dataDir = folder / "data";
        cl.platform = platform;
        std::string error;
        std::unique_ptr<AppServices> services = AppServices::Create(cl, &error);
        ASSERT_TRUE(services) << error;
        EXPECT_EQ(AdsHooks::IsAndroid(), android);
        services.reset();
        EXPECT_FALSE(AdsHooks::IsAndroid());
    }
}

}  // namespace
}  // namespace gb
