// The one JSON line a run prints at exit with --summary, keys in this order:
// {"result":"win|lose|timeout","level":N,"hero":"…","gameSeconds":…,
//  "frames":…,"kills":…,"coinsCollected":…,"itemsCollected":…}
// Modes may append keys of their own after these (the sandbox adds
// "skillsUsed" and "damageDealt", a level "hpLeftPercent" and the hero's
// "heroAttack", "heroHp" and "heroCrit" as it was spawned).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gb {

struct RunSummary {
    std::string result = "timeout";
    int level = 0;
    std::string hero;
    double gameSeconds = 0.0;
    uint64_t frames = 0;
    int kills = 0;
    int coinsCollected = 0;
    int itemsCollected = 0;
    /// Extra integer keys, printed after the standard ones in this order.
    std::vector<std::pair<std::string, long long>> extra;
    /// Extra real keys, printed after `extra`, rounded to 1/10000.
    std::vector<std::pair<std::string, double>> extraReal;

    /// The line, without a newline. Seconds are rounded to milliseconds.
    std::string ToJsonLine() const;
    /// The line on stdout, flushed at once (a page's console shows it as it comes).
    void Print() const;
};

}  // namespace gb
