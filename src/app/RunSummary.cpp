/*
 * Builds the summary in an ordered JSON object, because keys must come out in the order they are
 * inserted, and prints it as one line.
 */
#include "app/RunSummary.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace gb {

std::string RunSummary::ToJsonLine() const {
    nlohmann::ordered_json j;
    j["result"] = result;
    j["level"] = level;
    j["hero"] = hero;
    // Scaling before rounding keeps three decimals: 12.34567 becomes 12345.67, then 12346, then
    // 12.346.
    j["gameSeconds"] = std::round(gameSeconds * 1000.0) / 1000.0;
    j["frames"] = frames;
    j["kills"] = kills;
    j["coinsCollected"] = coinsCollected;
    j["itemsCollected"] = itemsCollected;
    for (const auto& [key, value] : extra) j[key] = value;
    for (const auto& [key, value] : extraReal) j[key] = std::round(value * 10000.0) / 10000.0;
    return j.dump();
}

void RunSummary::Print() const {
    std::printf("%s\n", ToJsonLine().c_str());
    std::fflush(stdout);
}

}  // namespace gb
