// The equipment screen's hero computation: a hero's attack, hit points and
// critical rate from its catalog entry, saved level and the items in its six
// slots. The hero controller reads the totals right after SetData, so the
// screen's numbers are the hero's real combat values.
#pragma once

#include <array>
#include <functional>

#include "data/DataItem2.h"
#include "data/HeroInfo2.h"
#include "platform/scene/Component.h"
#include "screens/SlotItemInfo.h"

namespace gb {

struct DataItem;
struct HeroInfo;

class Equip : public Behaviour {
public:
    /// The hero shown; set by SetData.
    HeroInfo* heroInfo = nullptr;
    /// The item catalog; when null it is taken from GameManager::Ins->dataControl.
    const DataItem* dataItem = nullptr;
    /// The inventory as last loaded.
    DataItem2 dataItemUpdate;
    std::array<SlotItemInfo, HeroInfo2::kSlotCount> slotItemInfo{};

    float totalAtk = 0.0f;
    float totalHp = 0.0f;
    float totalCrit = 0.0f;

    /// Hands the shown hero on to the skill-upgrade list; that list sets it.
    std::function<void(HeroInfo&)> showHeroSkills;

    /// Shows `hero`: reloads its saved state and the inventory, fills the
    /// slots, computes the totals, then hands the hero to the skill list.
    void SetData(HeroInfo& hero);
    /// Fills the six slot views from the saved slots, then SetDataHero().
    void SetDataSlot();
    /// Computes the totals from the slot views and the hero's level.
    void SetDataHero();

private:
    bool TakeCatalog();
    void LoadInventory();
};

}  // namespace gb
