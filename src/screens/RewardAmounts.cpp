#include "screens/RewardAmounts.h"

#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

const RewardAmounts kBuiltIn{{{500}, {10}, {1}, {1500}, {15}, {25}, {50, 1}}, {{200}, {2000, 20}, {5000, 45}}};

/// `count` lists of at least `minLength` amounts, each a whole number from 0 up; else the built-in ones.
std::vector<std::vector<int>> Read(const Json& file, const char* key, const std::vector<std::vector<int>>& builtIn) {
    const auto it = file.find(key);
    bool good = it != file.end() && it->is_array() && it->size() == builtIn.size();
    std::vector<std::vector<int>> out;
    for (size_t i = 0; good && i < builtIn.size(); ++i) {
        const Json& entry = (*it)[i];
        good = entry.is_array() && entry.size() == builtIn[i].size();
        std::vector<int> amounts;
        for (size_t k = 0; good && k < entry.size(); ++k) {
            good = entry[k].is_number_integer() && entry[k].get<long long>() >= 0 && entry[k].get<long long>() <= 100000000;
            if (good) amounts.push_back(entry[k].get<int>());
        }
        out.push_back(std::move(amounts));
    }
    if (good) return out;
    Log::Warning("Reward amounts: \"", key, "\" of ", RewardAmounts::kFile, " is missing or malformed; using the built-in amounts");
    return builtIn;
}

}  // namespace

RewardAmounts RewardAmounts::Load() {
    Json file = Json::object();
    if (Storage::Exists()) {
        if (std::optional<std::string> text = Storage::Get().ReadPacked(kFile)) {
            try {
                file = Json::parse(*text);
            } catch (const Json::exception& e) {
                Log::Warning("Reward amounts: ", kFile, " cannot be read: ", e.what());
            }
        }
    }
    if (!file.is_object()) file = Json::object();
    return {Read(file, "giftDays", kBuiltIn.giftDays), Read(file, "gemsForCoins", kBuiltIn.gemsForCoins)};
}

}  // namespace gb
