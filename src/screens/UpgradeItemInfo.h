// The upgrade panel of one equipment slot: the worn item's values, its level
// out of the maximum, the price of the next level and the Upgrade button, or
// the badge once the item is at its maximum level.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class Equip;
class GameObject;
class SlotItemInfo;
class UiButton;
class UiImage;
class UiText;

class UpgradeItemInfo : public Behaviour {
public:
    Handle<UiImage> imgItem;
    Handle<UiText> txtAtk, txtHp, txtCrit, txtLevel, txtLevelMax, txtCost;
    Handle<UiButton> btnUpgrade;
    /// The badge shown at the maximum level.
    Handle<GameObject> upgradeMax;
    /// The slot view this panel belongs to (set by SetData).
    SlotItemInfo* slotItemInfo = nullptr;
    /// The screen whose slots are redrawn after an upgrade.
    Handle<Equip> equip;

    /// Draws the slot's item; at the maximum level shows the badge and
    /// reports UpgradeItemMax to the quests.
    void SetData(SlotItemInfo& slot);
    /// Buys the next level of the slot's item; refuses with `denied` when
    /// the coins do not cover it.
    void UpgradeData();

protected:
    void OnStart() override;
};

}  // namespace gb
