/*
 * Holds the state of one equipment slot and draws it. SetData copies the item's record, works out
 * its values at the current level, redraws icon and level, and then passes the slot on to the
 * upgrade panel; Show and Hide only switch the view.
 */
#include "screens/SlotItemInfo.h"

#include "core/GameManager.h"
#include "data/ItemGradeTint.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/GrowthTexts.h"
#include "screens/UpgradeItemInfo.h"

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
    // The parameters are start values and the fields receive the values at `level`, so passing the
    // fields back in would apply the level twice.
    atk = GameManager::GetDamage(level, atk_);
    hp = GameManager::GetDamage(level, hp_);
    crit = GameManager::GetDamage(level, crit_);
    if (UiImage* i = img.Get()) {
        i->SetSprite(icon);
        // The grade is not a parameter: `typeItemDetail` must be set before SetData is called, or
        // the icon gets the previous grade's tint.
        i->color = ItemGradeTint::Get().TintOf(typeItemDetail);
    }
    if (UiText* t = txtLevel.Get()) t->SetText(GrowthTexts::Line("growth.itemLevel", "Lv.{0}", std::to_string(level)));
    // This comes last because the panel is given the slot itself, whose fields must already
    // describe the new item.
    if (UpgradeItemInfo* panel = upgradeItemInfo.Get()) panel->SetData(*this);
}

void SlotItemInfo::Show() {
    isShown = true;
    if (GameObject* v = view.Get()) v->SetActive(true);
}

void SlotItemInfo::Hide() {
    isShown = false;
    if (GameObject* v = view.Get()) v->SetActive(false);
}

}  // namespace gb
