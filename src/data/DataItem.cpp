/*
 * Answers item lookups by kind and grade from five lists, and fills those lists from a packed JSON
 * resource. FindItem picks the list by kind; the search is a linear scan that returns a pointer
 * into that list. Loading replaces the lists, so a pointer obtained earlier must not be used after
 * LoadPacked.
 */
#include "data/DataItem.h"

#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

// The first match wins, so a second record of the same grade in one list is never returned.
const BaseItemInfo* FindIn(const std::vector<BaseItemInfo>& list, TypeItemDetail grade) {
    for (const BaseItemInfo& info : list)
        if (info.typeItemDetail == grade) return &info;
    return nullptr;
}

}  // namespace

const WeaponInfo* DataItem::FindItemWeapon(TypeItemDetail typeItemDetail) const {
    return FindIn(listWeapon, typeItemDetail);
}
const RingInfo* DataItem::FindItemRing(TypeItemDetail typeItemDetail) const { return FindIn(listRing, typeItemDetail); }
const ArmorInfo* DataItem::FindItemArmor(TypeItemDetail typeItemDetail) const {
    return FindIn(listArmor, typeItemDetail);
}
const ShieldInfo* DataItem::FindItemShield(TypeItemDetail typeItemDetail) const {
    return FindIn(listShield, typeItemDetail);
}
const CrytalInfo* DataItem::FindItemCrytal(TypeItemDetail typeItemDetail) const {
    return FindIn(listCrytal, typeItemDetail);
}

const BaseItemInfo* DataItem::FindItem(TypeItem typeItem, TypeItemDetail typeItemDetail) const {
    switch (typeItem) {
        case TypeItem::weapon: return FindItemWeapon(typeItemDetail);
        case TypeItem::ring: return FindItemRing(typeItemDetail);
        case TypeItem::armor: return FindItemArmor(typeItemDetail);
        case TypeItem::shield: return FindItemShield(typeItemDetail);
        case TypeItem::crytal: return FindItemCrytal(typeItemDetail);
    }
    return nullptr;
}

bool DataItem::LoadPacked(const std::string& resource) {
    *this = DataItem();
    std::optional<std::string> text = Storage::Get().ReadPacked(resource);
    // Stays "missing" when there is no text, because the || below then skips the parse that could
    // replace it.
    std::string error = "missing";
    std::vector<std::string> notes;
    if (!text || !ParseChecked(*text, *this, &error, &notes)) {
        Log::Error("Item catalog ", resource, " is unusable (", error, "); no items");
        return false;
    }
    // Notes do not fail the load: the catalog stays in use and each one is only logged.
    for (const std::string& note : notes) Log::Warning("Item catalog ", resource, ": ", note);
    return true;
}

}  // namespace gb
