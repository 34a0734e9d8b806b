/*
 * Checks how Clock writes and parses its date text, and how it tells time when fixed, real or
 * started at a chosen moment. A constructed Clock becomes the one Clock::Get() returns, and
 * destroying it hands that role back to the previous one. Dates are built with MakeLocal, so text
 * and time points are compared in local time.
 */
#include "platform/system/Clock.h"

#include <gtest/gtest.h>

namespace gb {
namespace {

using namespace std::chrono_literals;

TEST(ClockTest, FormatsAndParsesTheStoredDatePattern) {
    const Clock::TimePoint may7 = Clock::MakeLocal(2024, 5, 7, 9, 3, 1);
    EXPECT_EQ(Clock::FormatDate(may7), "2024##05##07 09*03*01");
    EXPECT_EQ(Clock::ParseDate("2024##05##07 09*03*01"), may7);
    EXPECT_EQ(Clock::ParseDate("2024##02##29 23*59*59"), Clock::MakeLocal(2024, 2, 29, 23, 59, 59));

    // A real time point with a fraction comes back as its whole second.
    const Clock::TimePoint withFraction = may7 + 86400s * 200 + 750ms;
    // The text holds whole seconds, so the 750 ms are lost. 200 days after 7 May is 23 November,
    // where many zones have a different UTC offset.
    const auto parsed = Clock::ParseDate(Clock::FormatDate(withFraction));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, std::chrono::floor<std::chrono::seconds>(withFraction));
    EXPECT_EQ(Clock::FormatDate(*parsed), Clock::FormatDate(withFraction));
}

TEST(ClockTest, RejectsMalformedDates) {
    // Many entries keep the valid length of 21 characters, so a length check alone cannot reject
    // them; separators, digits and calendar ranges must be checked too.
    for (const char* text : {
             "",
             "empty",
             "2024##05##07 09*03*0",     // short
             "2024##05##07 09*03*011",   // trailing digit
             "2024##05##07 09*03*01 ",   // trailing space
             " 2024##05##07 09*03*01",   // leading space
             "2024-05-07 09:03:01",      // another pattern
             "2024##5##07 09*03*01x",    // one-digit month padded to length
             "2024##05##07T09*03*01",
             "+024##05##07 09*03*01",
             "2024##0a##07 09*03*01",
             "2024##13##07 09*03*01",
             "2024##00##07 09*03*01",
             "2024##05##00 09*03*01",
             "2023##02##29 09*03*01",    // not a leap year
             "2024##04##31 09*03*01",
             "2024##05##07 24*00*00",
             "2024##05##07 09*60*00",
             "2024##05##07 09*03*60",
             "0000##05##07 09*03*01",
         }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Clock::ParseDate(text), std::nullopt);
    }
}

TEST(ClockTest, FixedTimeAdvancesAndReturnsToRealTime) {
    Clock clock;
    EXPECT_EQ(&Clock::Get(), &clock);
    EXPECT_FALSE(clock.isFixed());

    const Clock::TimePoint start = Clock::MakeLocal(2024, 5, 7, 23, 59, 30);
    clock.SetNow(start);
    EXPECT_EQ(clock.Now(), start);
    // 23:59:30 plus 45 s crosses midnight, giving 00:00:15 on the next day.
    clock.Advance(45s);
    EXPECT_EQ(Clock::FormatDate(clock.Now()), "2024##05##08 00*00*15");

    clock.UseRealTime();
    // Sampled before clock.Now(), so the clock's answer cannot be the earlier one.
    const auto before = std::chrono::system_clock::now();
    EXPECT_GE(clock.Now(), before);
    {
        Clock inner;
        EXPECT_EQ(&Clock::Get(), &inner);
    }
    EXPECT_EQ(&Clock::Get(), &clock);
}

}  // namespace
}  // namespace gb

namespace gb {
namespace {

TEST(ClockTest, AClockStartedAtAMomentRunsOnAndCanBeMovedOn) {
    Clock clock;
    const Clock::TimePoint start = Clock::MakeLocal(2026, 12, 25, 8, 0, 0);
    clock.StartAt(start);
    // Unlike SetNow, StartAt leaves the clock running, so readings are bounded rather than
    // compared exactly. The 5 s of slack allows for a slow machine.
    EXPECT_FALSE(clock.isFixed());
    const Clock::TimePoint a = clock.Now();
    EXPECT_GE(a, start);
    EXPECT_LT(a - start, std::chrono::seconds(5));
    clock.Advance(std::chrono::hours(30));
    EXPECT_GE(clock.Now() - start, std::chrono::hours(30));
    EXPECT_LT(clock.Now() - start, std::chrono::hours(30) + std::chrono::seconds(5));
}

}  // namespace
}  // namespace gb
