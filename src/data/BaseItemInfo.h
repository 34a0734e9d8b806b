// What an item of one kind and grade is worth: name, icon, values at level 1,
// upgrade limit and prices. The five kinds share the record; their names
// (WeaponInfo …) say which list of the item catalog a record sits in.
#pragma once

#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "data/CoinUpdateItem.h"
#include "platform/system/Json.h"

namespace gb {

struct BaseItemInfo {
    TypeItemDetail typeItemDetail = TypeItemDetail::None;
    std::string nameItem;
    /// Sprite name; the art tints it per grade family.
    std::string icon;
    /// Values before level scaling: the item at level L gives
    /// GameManager::GetDamage(L, start).
    float atkStart = 0.0f;
    float hpStart = 0.0f;
    /// A probability (0.05 is a 5 % chance).
    float critStart = 0.0f;
    /// Per-level increments shown by the screens; the totals do not use them.
    float atkPer = 0.0f;
    float hpPer = 0.0f;
    float critPer = 0.0f;
    /// Authored, not read.
    float atkMax = 0.0f;
    float hpMax = 0.0f;
    float critMax = 0.0f;
    int levelMax = 30;
    /// Sell price of one item and the base of every upgrade price.
    int coinStart = 0;
    std::vector<CoinUpdateItem> coinUpdate = DefaultCoinUpdate();

    /// 2–10: 200, 11–20: 300, 21–30: 400, 31–40: 500, 41–50: 600.
    static std::vector<CoinUpdateItem> DefaultCoinUpdate();

    /// Price of upgrading from `level`: `coinStart` plus the extra of the
    /// first band holding `level`, or `coinStart` alone outside every band.
    int GetCost(int level) const;

    GB_JSON_RECORD(BaseItemInfo, typeItemDetail, nameItem, icon, atkStart, hpStart, critStart, atkPer, hpPer,
                   critPer, atkMax, hpMax, critMax, levelMax, coinStart, coinUpdate)
};

using WeaponInfo = BaseItemInfo;
using RingInfo = BaseItemInfo;
using ArmorInfo = BaseItemInfo;
using ShieldInfo = BaseItemInfo;
using CrytalInfo = BaseItemInfo;

}  // namespace gb
