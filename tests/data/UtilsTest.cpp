/*
 * Checks the shared helpers for stored dates, angles and throws, and delayed calls. The date test
 * runs on a temporary folder and a clock it sets by hand, so elapsed times are exact. The vector
 * tests compare results with known angles and with the motion of a thrown body. The delay test
 * steps an engine frame by frame and counts which callbacks have run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/Extension.h"
#include "data/Utils.h"
#include "platform/system/Clock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;
using namespace std::chrono_literals;

TEST(UtilsDateTest, StoredDatesRoundTripAndMeasureTheTimeSince) {
    TempFolder root;
    // The date helpers are given only a key, so the settings and clock they work with have to
    // exist before the first call.
    Storage storage(root / "private", root / "assets");
    Settings settings(storage);
    Clock clock;

    const Clock::TimePoint written = Clock::MakeLocal(2024, 5, 7, 9, 3, 1);
    EXPECT_EQ(Clock::FormatDate(written), "2024##05##07 09*03*01");
    EXPECT_EQ(Clock::ParseDate("2024##05##07 09*03*01"), written);

    clock.SetNow(written);
    // With no date stored the result is zero, and asking must not store one; GetTimeFromNow below
    // differs in exactly that.
    EXPECT_EQ(Utils::GetTimeNowToDayData("DataDateTimeHand"), Utils::TimeSpan::zero());
    EXPECT_FALSE(settings.HasKey("DataDateTimeHand"));
    settings.SetString("DataDateTimeHand", Clock::FormatDate(written));
    clock.Advance(90s);
    EXPECT_EQ(Utils::GetTimeNowToDayData("DataDateTimeHand"), 90s);

    // Text that is not a date counts as no date and gives zero.
    settings.SetString("DataDateTimeGift", "yesterday");
    EXPECT_EQ(Utils::GetTimeNowToDayData("DataDateTimeGift"), Utils::TimeSpan::zero());

    // GetTimeFromNow starts the count when nothing valid is stored.
    for (const char* key : {"DataDateTimeQuest", "DataDateTimeGift"}) {
        // The quest key was never set and the gift key still holds "yesterday"; both must be
        // replaced by the present time, so the next call can measure from it.
        EXPECT_EQ(Utils::GetTimeFromNow(key), Utils::TimeSpan::zero()) << key;
        EXPECT_EQ(settings.GetString(key), Clock::FormatDate(clock.Now())) << key;
    }
    clock.Advance(1h);
    EXPECT_EQ(Utils::GetTimeFromNow("DataDateTimeQuest"), 1h);
}

TEST(UtilsVectorTest, AngleBetweenTwoPoints) {
    struct Case {
        glm::vec2 vec2, vec1;
        float degrees;
    };
    // The angle is that of the first point seen from the second, counterclockwise from the x axis.
    // {1, 3} from {2, 2} is the direction (-1, 1), so 135. Straight down is 270 rather than -90,
    // and equal points give 0.
    for (const Case& c : {Case{{1, 1}, {0, 0}, 45}, Case{{0, -1}, {0, 0}, 270}, Case{{3, 3}, {3, 3}, 0},
                          Case{{-1, 0}, {0, 0}, 180}, Case{{5, 2}, {2, 2}, 0}, Case{{1, 3}, {2, 2}, 135},
                          Case{{1, -1}, {0, 0}, 315}}) {
        const float a = Utils::angleTwoVector(c.vec2, c.vec1);
        EXPECT_NEAR(a, c.degrees, 1e-3f) << c.vec2.x << "," << c.vec2.y << " from " << c.vec1.x << "," << c.vec1.y;
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    const glm::vec3 up = Utils::AngleToVector(90.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    EXPECT_EQ(up.z, 0.0f);
}

TEST(UtilsVectorTest, BallisticVelocityLandsOnTheTarget) {
    const float g = glm::length(WorldGravity());

    // Level target at 45 degrees: speed sqrt(s g) along the diagonal.
    const glm::vec3 level = Utils::BallisticVel({6, 0, 0}, {0, 0, 0}, 45.0f, 0.0f);
    // Range on level ground is v*v*sin(2*angle)/g, and the sine is 1 at 45 degrees, so a distance
    // of 6 needs sqrt(6 g).
    EXPECT_NEAR(glm::length(level), std::sqrt(6.0f * g), 1e-3f);
    EXPECT_NEAR(level.x, level.y, 1e-3f);

    struct Case {
        glm::vec3 target, start;
        float angle, offset;
    };
    // Targets level with the start, any side, angle and offset.
    for (const Case& c : {Case{{4, 2, 0}, {0, 2, 0}, 60, 0}, Case{{-5, -1, 0}, {1, -1, 0}, 30, 0},
                          Case{{3, 0, 0}, {0, 0, 0}, 45, 2}, Case{{2, 1, 0}, {8, 1, 0}, 20, -1}}) {
        const glm::vec3 v = Utils::BallisticVel(c.target, c.start, c.angle, c.offset);
        // The offset shifts the aim along x whichever way the throw goes: target 3 with offset 2
        // aims at 5, and target 2 from start 8 with offset -1 aims 7 to the left.
        const glm::vec3 aim = c.target + glm::vec3(c.offset, 0, 0) - c.start;
        ASSERT_NE(v.x, 0.0f);
        // The flight time follows from the steady horizontal speed, and the height at that moment
        // must match the aim. The assert above keeps this from dividing by zero.
        const float t = aim.x / v.x;
        EXPECT_GT(t, 0.0f);
        EXPECT_NEAR(v.y * t - 0.5f * g * t * t, aim.y, 1e-3f) << "target " << c.target.x << "," << c.target.y;
        // The absolute value lets throws to the left report the same launch angle as throws to the
        // right.
        EXPECT_NEAR(std::atan2(v.y, std::abs(v.x)) * 57.29578f, c.angle, 1e-2f);
    }

    // Throws no speed can make come back as NaN, which callers take as "leave
    // the body alone"; a zero would stop the thrower where it stands.
    for (const Case& c : {Case{{0, 3, 0}, {0, 0, 0}, 45, 0}, Case{{1, -10, 0}, {0, 0, 0}, 30, 0},
                          Case{{4, 0, 0}, {0, 0, 0}, 90, 0}}) {
        const glm::vec3 v = Utils::BallisticVel(c.target, c.start, c.angle, c.offset);
        // NaN compares unequal even to itself, so it has to be tested with isnan.
        EXPECT_TRUE(std::isnan(v.x) && std::isnan(v.y)) << "target " << c.target.x << "," << c.target.y << " angle " << c.angle;
    }
}

TEST(UtilsDelayTest, DelayedCallsRunAfterTheirTimeUnlessTheirOwnerStops) {
    Engine engine;
    GameObject* keeper = engine.scene().CreateObject("keeper");
    GameObject* quitter = engine.scene().CreateObject("quitter");
    Behaviour* keeperBehaviour = keeper->AddComponent<Behaviour>();
    Behaviour* quitterBehaviour = quitter->AddComponent<Behaviour>();
    engine.StepFrames(1);

    int early = 0, late = 0, routine = 0, dropped = 0;
    Extension::StartDelayMethod(keeperBehaviour, 0.5f, [&] { ++early; });
    Extension::StartDelayMethod(keeperBehaviour, 0.5f, [&] { ++early; });
    Extension::StartDelayMethod(keeperBehaviour, 1.0f, [&] { ++late; });
    // An empty callback must be accepted without harm when its time comes.
    Extension::StartDelayMethod(keeperBehaviour, 0.1f, nullptr);
    Extension::StartDelayMethod(quitterBehaviour, 0.2f, [&] { ++dropped; });
    // Without an owner nothing is scheduled and the returned handle is 0; dropped would show it if
    // the call ran anyway.
    EXPECT_EQ(Extension::StartDelayMethod(nullptr, 0.1f, [&] { ++dropped; }), 0u);
    keeperBehaviour->StartRoutine(Utils::WaitForSecondsThenExecute([&] { ++routine; }, 0.25f));
    // Switched off before its 0.2 s have passed, so its call is still pending at this point.
    quitter->SetActive(false);

    engine.StepFrames(12);  // 0.2 s
    EXPECT_EQ(routine, 0);
    engine.StepFrames(6);  // 0.3 s
    EXPECT_EQ(routine, 1);
    EXPECT_EQ(early, 0);
    engine.StepFrames(15);  // 0.55 s
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 0);
    engine.StepFrames(30);  // 1.05 s
    EXPECT_EQ(late, 1);

    quitter->SetActive(true);
    // Another half second, longer than the 0.2 s delay, shows that switching the owner back on
    // does not revive the cancelled call.
    engine.StepFrames(30);
    EXPECT_EQ(dropped, 0);
}

}  // namespace
}  // namespace gb
