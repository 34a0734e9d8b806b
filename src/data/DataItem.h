// The item catalog: per kind, one record per grade.
#pragma once

#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "data/BaseItemInfo.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

struct DataItem {
    std::vector<WeaponInfo> listWeapon;
    std::vector<RingInfo> listRing;
    std::vector<ShieldInfo> listShield;
    std::vector<ArmorInfo> listArmor;
    std::vector<CrytalInfo> listCrytal;

    /// The first record of that kind with that grade, or null.
    const WeaponInfo* FindItemWeapon(TypeItemDetail typeItemDetail) const;
    const RingInfo* FindItemRing(TypeItemDetail typeItemDetail) const;
    const ArmorInfo* FindItemArmor(TypeItemDetail typeItemDetail) const;
    const ShieldInfo* FindItemShield(TypeItemDetail typeItemDetail) const;
    const CrytalInfo* FindItemCrytal(TypeItemDetail typeItemDetail) const;
    /// One of the five above by kind; null for a kind outside 0–4.
    const BaseItemInfo* FindItem(TypeItem typeItem, TypeItemDetail typeItemDetail) const;

    /// Replaces the catalog with the packed resource `resource`. False, with
    /// a log line naming the first field at fault and an empty catalog, when
    /// it is missing, broken or fails its checks (CheckRecord); values
    /// merely out of range are clamped, with a log line.
    bool LoadPacked(const std::string& resource = "items/ItemCatalog");

    GB_JSON_RECORD(DataItem, listWeapon, listRing, listShield, listArmor, listCrytal)
};

/// Grades and kinds in their enums, finite non-negative values, levels and
/// prices in range (src/data/CatalogChecks.cpp).
void CheckRecord(const Json& j, DataItem& v, RecordCheck& check);

}  // namespace gb
