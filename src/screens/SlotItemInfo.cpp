#include "screens/SlotItemInfo.h"

#include "core/GameManager.h"

namespace gb {

void SlotItemInfo::SetData(const std::string& nameItem_, const std::string& icon_, int level_, int levelMax_,
                           float atk_, float /*atkLV*/, float hp_, float /*hpLV*/, float crit_, float /*critLv*/,
                           int cost_, int id_, TypeItem typeItem_) {
    nameItem = nameItem_;
    icon = icon_;
    level = level_;
    levelMax = levelMax_;
    cost = cost_;
    id = id_;
    typeItem = typeItem_;
    atk = GameManager::GetDamage(level, atk_);
    hp = GameManager::GetDamage(level, hp_);
    crit = GameManager::GetDamage(level, crit_);
}

}  // namespace gb
