#include "screens/RewardAmounts.h"

#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/RecordCheck.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

const RewardAmounts kBuiltIn{{{500}, {10}, {1}, {1500}, {15}, {25}, {50, 1}}, {{200}, {2000, 20}, {5000, 45}}};

/// Far above any reward or price, and a sum of a few still fits in an int.
constexpr long long kMaxAmount = 100000000;

/// The lists under `key`: as many as the built-in ones, each as long as its
/// built-in one (the popups show one reward per amount), each amount a whole
/// number from 0 to kMaxAmount. The first thing at fault goes to `check`.
std::vector<std::vector<int>> ReadLists(const Json& file, const char* key, const std::vector<std::vector<int>>& builtIn,
                                        RecordCheck& check) {
    std::vector<std::vector<int>> out;
    if (!check.Require(file, key)) return out;
    const Json& lists = file[key];
    const auto expectSize = [&](const std::string& field, const Json& j, size_t size) {
        if (!j.is_array()) check.Fault(field, "not a list");
        else if (j.size() != size)
            check.Fault(field, "has " + std::to_string(j.size()) + " entries, expected " + std::to_string(size));
        return check.ok();
    };
    if (!expectSize(key, lists, builtIn.size())) return out;
    for (size_t i = 0; i < builtIn.size() && check.ok(); ++i) {
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        if (!expectSize(field, lists[i], builtIn[i].size())) break;
        std::vector<int>& amounts = out.emplace_back();
        for (size_t k = 0; k < builtIn[i].size() && check.ok(); ++k) {
            const std::string at = field + "[" + std::to_string(k) + "]";
            const Json& amount = lists[i][k];
            if (!amount.is_number_integer()) {
                check.Fault(at, "not a whole number");
                break;
            }
            // Not clamped: a price of 0 or a reward cut down is no amount anyone chose.
            check.InRange(at, amount.get<long long>(), 0LL, kMaxAmount);
            amounts.push_back(static_cast<int>(amount.get<long long>()));
        }
    }
    return out;
}

std::vector<std::vector<int>> Read(const Json& file, const char* key, const std::vector<std::vector<int>>& builtIn) {
    RecordCheck check;
    std::vector<std::vector<int>> out = ReadLists(file, key, builtIn, check);
    if (check.ok()) return out;
    Log::Warning("Reward amounts: ", RewardAmounts::kFile, " is unusable (", check.fault(), "); using the built-in \"",
                 key, "\"");
    return builtIn;
}

}  // namespace

RewardAmounts RewardAmounts::Load() {
    if (!Storage::Exists()) return kBuiltIn;
    std::optional<std::string> text = Storage::Get().ReadPacked(kFile);
    if (!text) {
        Log::Warning("Reward amounts: ", kFile, ".json is missing; using the built-in amounts");
        return kBuiltIn;
    }
    Json file;
    try {
        file = Json::parse(*text);
    } catch (const Json::exception& e) {
        Log::Warning("Reward amounts: ", kFile, " cannot be read (", e.what(), "); using the built-in amounts");
        return kBuiltIn;
    }
    if (!file.is_object()) {
        Log::Warning("Reward amounts: ", kFile, " is not a JSON object; using the built-in amounts");
        return kBuiltIn;
    }
    return {Read(file, "giftDays", kBuiltIn.giftDays), Read(file, "gemsForCoins", kBuiltIn.gemsForCoins)};
}

}  // namespace gb
