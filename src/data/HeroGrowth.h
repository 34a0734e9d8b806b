// What a player does with the items and coins a level brings: wearing and
// taking off items, selling spare ones and upgrading items and skills. Each
// operation loads the files it touches, changes them and saves them whole at
// once, posts what the other screens listen for, and moves coins only through
// the hero catalog's balance operations. The equipment, bag and upgrade
// screens call these and draw the outcome; the campaign step plays by them.
//
// The rules hold against a hand-edited save: an item already past its
// maximum level is not upgraded, a sale pays only for the items it really
// removed, and no price is charged that the balance does not cover.
#pragma once

#include "core/EnumControl.h"

namespace gb {

struct BaseItemInfo;
struct DataItem;
struct HeroInfo;
struct ItemInfo;

class HeroGrowth {
public:
    enum class Outcome {
        done,
        /// Every slot is taken (equipping).
        full,
        /// No coins enough for the price; nothing was paid or changed.
        noCoins,
        /// The item or skill is at its maximum level.
        atMax,
        /// The item, slot or skill does not exist, or the item is worn already.
        refused,
    };

    /// Puts the bag's item `id` in the hero's first free slot, saves the hero
    /// file and marks the item worn. `slot` receives the slot index when done.
    static Outcome EquipItem(HeroInfo& hero, int id, int* slot = nullptr);
    /// Empties slot `slot` of the hero, saves, and returns the item to the
    /// unequipped ones (unless another slot of a hero still holds it).
    static Outcome RemoveItem(HeroInfo& hero, int slot);
    /// Sets the worn flag of item `id` in "DataItem.json" and posts
    /// ReloadDataItem. False, changing nothing, for an unknown id.
    static bool SetEquipped(int id, bool equip);

    /// Sells up to `count` unequipped items of that kind and grade at the
    /// catalog's `coinStart` each. Returns the number sold (0: nothing).
    static int SellItems(const DataItem& catalog, TypeItem typeItem, TypeItemDetail typeItemDetail, int count);
    /// The number of unequipped items of that kind and grade, from the file.
    static int CountUnequipped(TypeItem typeItem, TypeItemDetail typeItemDetail);

    /// Raises item `id` by one level for its catalog price at its level.
    static Outcome UpgradeItem(const DataItem& catalog, int id);
    /// The price of the next upgrade of item `id`, or -1 when it has none.
    static int ItemUpgradeCost(const DataItem& catalog, int id);
    /// Raises the hero's skill `index` (0–3, the button order) by one level
    /// for the skill's price.
    static Outcome UpgradeSkill(HeroInfo& hero, int index);
    /// The price of the next upgrade of skill `index`, or -1 when it has none.
    static int SkillUpgradeCost(HeroInfo& hero, int index);

    /// The catalog record of an owned item, or null.
    static const BaseItemInfo* CatalogOf(const DataItem& catalog, const ItemInfo& item);
};

}  // namespace gb
