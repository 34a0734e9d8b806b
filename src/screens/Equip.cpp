#include "screens/Equip.h"

#include "core/Config.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/DataItem.h"
#include "data/HeroInfo.h"
#include "data/Utils.h"
#include "platform/system/Log.h"

namespace gb {

void Equip::SetData(HeroInfo& hero) {
    heroInfo = &hero;
    SetDataSlot();
    if (showHeroSkills) showHeroSkills(hero);
}

bool Equip::TakeCatalog() {
    if (!dataItem && GameManager::Ins && GameManager::Ins->dataControl)
        dataItem = &GameManager::Ins->dataControl->dataItem;
    return dataItem != nullptr;
}

void Equip::LoadInventory() {
    try {
        Utils::LoadGameData(Config::DATA_ITEM, dataItemUpdate);
    } catch (const DataLoadError&) {
        dataItemUpdate = DataItem2();
    }
}

void Equip::SetDataSlot() {
    if (!heroInfo) {
        Log::Error("Equip: no hero to show");
        return;
    }
    TakeCatalog();
    LoadInventory();
    heroInfo->LoadHeroInfo2();

    for (size_t i = 0; i < slotItemInfo.size(); ++i) {
        SlotItemInfo& view = slotItemInfo[i];
        const SlotItem& slot = heroInfo->heroInfo2.slotItems[i];
        view.isUse = false;
        view.Hide();
        if (!slot.isSet) continue;
        const ItemInfo* item = dataItemUpdate.FindItemById(slot.id);
        if (!item) {
            Log::Error("Error Not find item with id =", slot.id);
            continue;
        }
        const BaseItemInfo* info = dataItem ? dataItem->FindItem(item->typeItem, item->typeItemDetail) : nullptr;
        if (!info) {
            Log::Error("No catalog entry for item ", item->id, " (kind ", static_cast<int>(item->typeItem),
                       ", grade ", static_cast<int>(item->typeItemDetail), "); slot counted as empty");
            continue;
        }
        view.isUse = true;
        view.Show();
        view.SetData(info->nameItem, info->icon, item->level, info->levelMax, info->atkStart, info->atkPer,
                     info->hpStart, info->hpPer, info->critStart, info->critPer, info->coinStart, item->id,
                     item->typeItem);
    }
    SetDataHero();
}

void Equip::SetDataHero() {
    if (!heroInfo) return;
    LoadInventory();
    TakeCatalog();
    float a = 0.0f, h = 0.0f, c = 0.0f;
    for (const SlotItemInfo& view : slotItemInfo) {
        if (!view.isUse) continue;
        a += view.atk;
        h += view.hp;
        c += view.crit;
    }
    const int level = heroInfo->heroInfo2.currentLevel;
    totalAtk = a + GameManager::GetDamage(level, heroInfo->attackStart);
    // Hit points grow with the damage formula, not the enemies' hit-point one.
    totalHp = h + GameManager::GetDamage(level, heroInfo->hpStart);
    totalCrit = c;
}

}  // namespace gb
