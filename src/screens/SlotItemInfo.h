// One equipment slot of the equipment screen: the worn item's icon in its
// grade's tint and its level, and the values the item adds (already at its
// level). Tapping it opens the item's card; its upgrade panel is filled from
// it whenever it is drawn.
#pragma once

#include <string>

#include "core/EnumControl.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class UiButton;
class UiImage;
class UiText;
class UpgradeItemInfo;

class SlotItemInfo {
public:
    /// The slot holds an item that counts towards the hero's totals.
    bool isUse = false;
    /// Whether the view is on screen.
    bool isShown = false;

    /// The item's picture inside the slot, its level, the slot's button and
    /// the object shown and hidden with the item (the empty frame stays).
    Handle<UiImage> img;
    Handle<UiText> txtLevel;
    Handle<UiButton> btn;
    Handle<GameObject> view;
    Handle<UpgradeItemInfo> upgradeItemInfo;

    std::string nameItem;
    TypeItem typeItem = TypeItem::weapon;
    TypeItemDetail typeItemDetail = TypeItemDetail::None;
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

    void Show();
    void Hide();
};

}  // namespace gb
