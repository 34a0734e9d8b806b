#include "platform/system/Random.h"

#include <algorithm>

#include "platform/system/Log.h"

namespace gb {

namespace {

// A float has 24 bits of mantissa; taking the top 24 bits gives exactly
// representable, evenly spaced values.
constexpr int kFloatBits = 24;
constexpr float kFloatStep = 1.0f / static_cast<float>(1u << kFloatBits);
constexpr float kFloatStepInclusive = 1.0f / static_cast<float>((1u << kFloatBits) - 1u);

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(uint64_t seed) {
    Seed(seed);
    previous_ = current_;
    current_ = this;
}

Random::~Random() {
    if (current_ == this) current_ = previous_;
}

Random& Random::Get() {
    if (current_) return *current_;
    static Random* fallback = [] {
        Log::Error("Random: used before one was created; using seed 1");
        auto* random = new Random(1);  // lives for the process; never the "current" one
        current_ = random->previous_;
        return random;
    }();
    return *fallback;
}

void Random::Seed(uint64_t seed) {
    // splitmix64 never yields four zero words, the one state xoshiro cannot leave.
    uint64_t x = seed;
    for (uint64_t& word : state_) word = SplitMix64(x);
}

uint64_t Random::Next() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of two ints always fits in 32 unsigned bits.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Reject the few lowest values that would make some results more likely
    // than others: 2^64 mod span of them.
    const uint64_t threshold = (0 - span) % span;
    uint64_t r;
    do {
        r = Next();
    } while (r < threshold);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = static_cast<float>(Next() >> (64 - kFloatBits)) * kFloatStepInclusive;
    const float value = minInclusive + (maxInclusive - minInclusive) * t;
    // Rounding in the line above can land a hair outside the bounds.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() { return static_cast<float>(Next() >> (64 - kFloatBits)) * kFloatStep; }

}  // namespace gb
