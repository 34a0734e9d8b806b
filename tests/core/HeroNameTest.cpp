#include <gtest/gtest.h>

#include "core/EnumControl.h"

namespace gb {
namespace {

// One table names the heroes for the command line, the hero templates' files
// and the script names: every hero goes there and back, nothing else does.
TEST(HeroName, EveryHeroRoundTripsAndNothingElseHasAName) {
    for (int i = static_cast<int>(HeroType::Tempest); i < static_cast<int>(HeroType::End); ++i) {
        const HeroType type = static_cast<HeroType>(i);
        EXPECT_STRNE(HeroName(type), "");
        EXPECT_EQ(HeroTypeFromName(HeroName(type)), type);
    }
    EXPECT_STREQ(HeroName(HeroType::Vanguard), "Vanguard");
    for (HeroType outside : {HeroType::None, HeroType::End, static_cast<HeroType>(-1), static_cast<HeroType>(99)})
        EXPECT_STREQ(HeroName(outside), "");
    for (const char* unknown : {"", "titan", "Titan ", "None", "Knight"})
        EXPECT_EQ(HeroTypeFromName(unknown), HeroType::None) << unknown;
}

}  // namespace
}  // namespace gb
