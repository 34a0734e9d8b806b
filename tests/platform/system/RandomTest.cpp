/*
 * Pins down the random generator: exact outputs for given seeds, bounds and spread of integer and
 * float ranges, and which instance Random::Get() returns. The checks on spread use fixed seeds
 * too, so they give the same result on every run.
 */
#include "platform/system/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

namespace gb {
namespace {

// Pinned outputs: a change here breaks every recorded seed, on every platform.
TEST(RandomTest, SameSeedGivesTheSameSequenceEverywhere) {
    struct Case {
        uint64_t seed;
        std::array<uint64_t, 3> first;
    };
    const Case cases[] = {
        {1, {0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull, 0x92f89756082a4514ull}},
        {0, {0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull}},
        {12345, {0xbe6a36374160d49bull, 0x214aaa0637a688c6ull, 0xf69d16de9954d388ull}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Random random(c.seed);
        for (uint64_t expected : c.first) EXPECT_EQ(random.Next(), expected);
        // Reseeding must restart the sequence from its first value, whatever was drawn before.
        random.Seed(c.seed);
        EXPECT_EQ(random.Next(), c.first[0]);
    }
}

TEST(RandomTest, IntRangeStaysInBoundsAndReachesEveryValue) {
    Random random(7);
    struct Case {
        int min, maxExclusive;
    };
    // INT_MIN to INT_MAX spans 4294967295 values, more than an int can hold, so the width must not
    // be computed in int.
    for (const Case c : {Case{0, 10}, Case{-3, 3}, Case{5, 6}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 2, INT_MAX},
                         Case{INT_MIN, INT_MIN + 3}}) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.maxExclusive);
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
        }
    }
    // An empty or reversed integer range returns min: 4 for 4..4, and 9 for 9..2.
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);

    // Loose bounds: catches a skipped or favoured value, not noise.
    std::array<int, 6> counts{};
    // Each face is expected 10000 times with a standard deviation of about 91, so the limits of
    // 1000 either way lie far beyond chance.
    for (int i = 0; i < 60000; ++i) ++counts[random.Range(0, 6)];
    for (int count : counts) {
        EXPECT_GT(count, 9000);
        EXPECT_LT(count, 11000);
    }
}

TEST(RandomTest, FloatsStayInBounds) {
    Random random(3);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float r = random.Range(-2.5f, 0.5f);
        ASSERT_GE(r, -2.5f);
        ASSERT_LE(r, 0.5f);
        // Reversed float bounds still give a value between the two, whereas the integer overload
        // returns its first argument.
        const float reversed = random.Range(10.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 10.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, GetFollowsTheNewestLiveGenerator) {
    Random outer(1);
    {
        // While inner lives it is the current generator; leaving the block must bring outer back.
        Random inner(2);
        EXPECT_EQ(&Random::Get(), &inner);
    }
    EXPECT_EQ(&Random::Get(), &outer);
}

}  // namespace
}  // namespace gb
