// The amounts the reward popups hand out, from the packed
// "rewards/Amounts.json": per gift day the amounts of its rewards, per
// gems-for-coins package the coins given and the gems asked.
#pragma once

#include <vector>

namespace gb {

struct RewardAmounts {
    static constexpr const char* kFile = "rewards/Amounts";

    std::vector<std::vector<int>> giftDays;
    std::vector<std::vector<int>> gemsForCoins;

    /// The packed amounts; a missing or broken file (or entry) is logged and
    /// the built-in amounts stand in, so the popups always have all of theirs.
    static RewardAmounts Load();
};

}  // namespace gb
