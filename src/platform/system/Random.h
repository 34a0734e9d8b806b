// The one seedable generator all game randomness goes through (`--seed N`).
//
// The generator (xoshiro256**, seeded through splitmix64) and every mapping
// to ranges are written here rather than taken from <random>, whose
// distributions differ between standard libraries: the same seed must give
// the same game on every platform, so bots and replays stay reproducible.
#pragma once

#include <cstdint>

namespace gb {

class Random {
public:
    explicit Random(uint64_t seed = 1);
    ~Random();
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    /// The most recently constructed live generator; without one, a
    /// process-wide generator seeded with 1 (and an error line once).
    static Random& Get();
    static bool Exists() { return current_ != nullptr; }

    /// Restarts the sequence; any seed, 0 included, is fine.
    void Seed(uint64_t seed);
    /// Raw 64 bits.
    uint64_t Next();
    /// Uniform in [minInclusive, maxExclusive), without modulo bias;
    /// minInclusive if the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform in [minInclusive, maxInclusive]; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    /// Uniform in [0, 1), in steps of 2^-24.
    float Value();

private:
    uint64_t state_[4] = {};
    Random* previous_ = nullptr;
    static inline Random* current_ = nullptr;
};

}  // namespace gb
