// What one equipment slot of the equipment screen shows: the item's name,
// icon, level, price and its values scaled to its level. The slot's widgets
// are added with the rest of the screen.
#pragma once

#include <string>

#include "core/EnumControl.h"

namespace gb {

class SlotItemInfo {
public:
    /// The slot holds an item that counts towards the hero's totals.
    bool isUse = false;
    /// Whether the view is on screen.
    bool isShown = false;

    std::string nameItem;
    TypeItem typeItem = TypeItem::weapon;
    int id = 0;
    std::string icon;
    int cost = 0;
    int level = 1;
    int levelMax = 0;
    /// The item's values at `level` (GameManager::GetDamage of the start values).
    float atk = 0.0f;
    float hp = 0.0f;
    float crit = 0.0f;

    /// Fills the view from a catalog record and the item's level; the
    /// per-level increments are accepted for the screen and not used.
    void SetData(const std::string& nameItem, const std::string& icon, int level, int levelMax, float atk,
                 float atkLV, float hp, float hpLV, float crit, float critLv, int cost, int id, TypeItem typeItem);

    void Show() { isShown = true; }
    void Hide() { isShown = false; }
};

}  // namespace gb
