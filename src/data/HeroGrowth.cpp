/*
 * Carries out equipping, selling and upgrading against the saved files, keeping no state of its
 * own between calls. A worn item is recorded twice, in a hero's slot and as a flag in the bag, so
 * equipping and removing write the hero file first and then go through SetEquipped for the flag.
 * Sales and upgrades run inside a storage group that joins the coin change to the item or skill
 * change. Upgrades take the payment first and raise the level only if it succeeds.
 */
#include "data/HeroGrowth.h"

#include <algorithm>
#include <limits>

#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "data/DataControl.h"
#include "data/DataItem.h"
#include "data/DataItem2.h"
#include "data/HeroInfo.h"
#include "data/Utils.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

// Turns a load failure into false, so callers leave before changing or saving a bag that was not
// read.
bool LoadBag(DataItem2& bag) {
    try {
        Utils::LoadGameData(Config::DATA_ITEM, bag);
        return true;
    } catch (const DataLoadError&) {
        return false;  // logged by the loader
    }
}

// Without a dispatcher the event is dropped, so the operations also work when nothing listens.
void Post(EventID id, const std::any& param = {}) {
    if (EventDispatcher::HasInstance()) EventDispatcher::Instance().PostEvent(id, param);
}

bool Wears(const HeroInfo& hero, int id) {
    for (const SlotItem& slot : hero.heroInfo2.slotItems)
        if (slot.isSet && slot.id == id) return true;
    return false;
}

// The hero's skill `index` in button order and its saved level, or nulls.
SkillInfo2* SavedSkill(HeroInfo& hero, int index, const Skill** authored) {
    const auto& skills = hero.dataSkill.listSkill;
    if (index < 0 || index >= static_cast<int>(skills.size())) return nullptr;
    *authored = &skills[static_cast<size_t>(index)];
    // The saved entry is matched by skill type, not by position, so the save may list skills in
    // another order. `authored` is already set even if this finds nothing.
    return hero.dataSkill2.GetSkill((*authored)->typeName);
}

}  // namespace

const BaseItemInfo* HeroGrowth::CatalogOf(const DataItem& catalog, const ItemInfo& item) {
    return catalog.FindItem(item.typeItem, item.typeItemDetail);
}

bool HeroGrowth::SetEquipped(int id, bool equip) {
    DataItem2 bag;
    if (!LoadBag(bag)) return false;
    ItemInfo* item = bag.FindItemById(id);
    if (!item) {
        Log::Warning("error not finf item ", id);
        return false;
    }
    item->isEquip = equip;
    Utils::SaveData(Config::DATA_ITEM, bag);
    // Posted after the save, so a listener that reloads the file sees the new flag.
    Post(EventID::ReloadDataItem);
    return true;
}

HeroGrowth::Outcome HeroGrowth::EquipItem(HeroInfo& hero, int id, int* slot) {
    DataItem2 bag;
    if (!LoadBag(bag)) return Outcome::refused;
    const ItemInfo* item = bag.FindItemById(id);
    if (!item || item->isEquip) {
        Log::Warning("Equip: item ", id, item ? " is worn already" : " is not in the bag");
        return Outcome::refused;
    }
    // The slots are read afresh from the hero file, so the search for a free one does not rely on
    // what `hero` held before.
    hero.LoadHeroInfo2();
    auto& slots = hero.heroInfo2.slotItems;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].isSet) continue;
        slots[i].isSet = true;
        slots[i].id = id;
        hero.SaveHeroInfo2();
        // SetEquipped loads and saves its own copy of the bag; the one above serves only to check
        // the item.
        SetEquipped(id, true);
        if (slot) *slot = static_cast<int>(i);
        return Outcome::done;
    }
    return Outcome::full;
}

HeroGrowth::Outcome HeroGrowth::RemoveItem(HeroInfo& hero, int slot) {
    hero.LoadHeroInfo2();
    auto& slots = hero.heroInfo2.slotItems;
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(slot)].isSet)
        return Outcome::refused;
    SlotItem& taken = slots[static_cast<size_t>(slot)];
    // Copied first because `taken` refers to the slot itself, and the reset below wipes its id.
    const int id = taken.id;
    taken = SlotItem{};
    hero.SaveHeroInfo2();
    // A save that names one item in two slots keeps it worn until the last goes.
    if (!Wears(hero, id)) SetEquipped(id, false);
    return Outcome::done;
}

int HeroGrowth::CountUnequipped(TypeItem typeItem, TypeItemDetail typeItemDetail) {
    DataItem2 bag;
    if (!LoadBag(bag)) return 0;
    int n = 0;
    for (const ItemInfo& item : bag.listItem)
        if (!item.isEquip && item.typeItem == typeItem && item.typeItemDetail == typeItemDetail) ++n;
    return n;
}

int HeroGrowth::SellItems(const DataItem& catalog, TypeItem typeItem, TypeItemDetail typeItemDetail, int count) {
    if (count <= 0) return 0;
    const BaseItemInfo* info = catalog.FindItem(typeItem, typeItemDetail);
    if (!info) {
        Log::Warning("Sell: no catalog entry for kind ", static_cast<int>(typeItem), " grade ",
                     static_cast<int>(typeItemDetail));
        return 0;
    }
    // The items, the pay and the quest counts land together or not at all.
    Storage::Group trade(Storage::Get());
    DataItem2 bag;
    if (!LoadBag(bag)) return 0;
    // May be fewer than `count`, and the quests and pay below use this number: asking for 5 with 3
    // spare at 50 coins each pays 150.
    const int sold = bag.RemoveUnequipped(typeItem, typeItemDetail, count);
    if (sold == 0) return 0;
    Utils::SaveData(Config::DATA_ITEM, bag);
    Post(EventID::Quest, QuestInfo{TypeQuest::SellItem, sold});
    Post(EventID::Quest, QuestInfo{TypeQuest::Sell5ItemDaily, sold});
    // Multiplied in 64 bits and capped at the int maximum, so a huge sale cannot wrap to a
    // negative amount. A negative catalog price counts as 0.
    const long long price = static_cast<long long>(sold) * std::max(0, info->coinStart);
    DataControl::SaveDataCoin(static_cast<int>(std::min<long long>(price, std::numeric_limits<int>::max())), true);
    return sold;
}

int HeroGrowth::ItemUpgradeCost(const DataItem& catalog, int id) {
    DataItem2 bag;
    if (!LoadBag(bag)) return -1;
    const ItemInfo* item = bag.FindItemById(id);
    const BaseItemInfo* info = item ? CatalogOf(catalog, *item) : nullptr;
    if (!info || item->level >= info->levelMax) return -1;
    return info->GetCost(item->level);
}

HeroGrowth::Outcome HeroGrowth::UpgradeItem(const DataItem& catalog, int id) {
    // The price and the level land together or not at all.
    Storage::Group trade(Storage::Get());
    DataItem2 bag;
    if (!LoadBag(bag)) return Outcome::refused;
    ItemInfo* item = bag.FindItemById(id);
    const BaseItemInfo* info = item ? CatalogOf(catalog, *item) : nullptr;
    if (!info) {
        Log::Warning("Upgrade: item ", id, " is not in the bag or not in the catalog");
        return Outcome::refused;
    }
    if (item->level >= info->levelMax) return Outcome::atMax;
    // A saved level below 1 is treated as 1: level 0 pays the level 1 price and becomes 2.
    const int price = info->GetCost(std::max(1, item->level));
    // A negative price is refused before the call, since negating it would add coins. The level is
    // touched only after the payment succeeds.
    if (price < 0 || !DataControl::SaveDataCoin(-price, true)) return Outcome::noCoins;
    item->level = std::max(1, item->level) + 1;
    Utils::SaveData(Config::DATA_ITEM, bag);
    return Outcome::done;
}

int HeroGrowth::SkillUpgradeCost(HeroInfo& hero, int index) {
    hero.LoadDataSkill2();
    const Skill* authored = nullptr;
    const SkillInfo2* saved = SavedSkill(hero, index, &authored);
    if (!saved || saved->level >= saved->maxLevel) return -1;
    // The price comes from the authored skill and the level limit from the saved one.
    return authored->dataLevel.coin;
}

HeroGrowth::Outcome HeroGrowth::UpgradeSkill(HeroInfo& hero, int index) {
    // Opened before the payment so that the coins and the skill file are written as one, as in
    // UpgradeItem.
    Storage::Group trade(Storage::Get());
    hero.LoadDataSkill2();
    const Skill* authored = nullptr;
    SkillInfo2* saved = SavedSkill(hero, index, &authored);
    if (!saved) {
        Log::Warning("Upgrade: hero ", hero.nameHero, " has no skill ", index);
        return Outcome::refused;
    }
    if (saved->level >= saved->maxLevel) return Outcome::atMax;
    const int price = authored->dataLevel.coin;
    if (price < 0 || !DataControl::SaveDataCoin(-price, true)) return Outcome::noCoins;
    // `saved` points into `hero.dataSkill2`, so this changes the record that the next line saves.
    saved->level = std::max(1, saved->level) + 1;
    hero.SaveDataSkill2();
    return Outcome::done;
}

}  // namespace gb
