/*
 * Shows the item worn in one equipment slot with its values and price, and buys its next level
 * when the button is pressed. SetData has to come first: it keeps a pointer to the slot, from
 * which UpgradeData later takes the item's id. A purchase goes through HeroGrowth, and the Equip
 * screen is then asked to redraw its slots.
 */
#include "screens/UpgradeItemInfo.h"

#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/HeroGrowth.h"
#include "data/ItemGradeTint.h"
#include "data/Localize.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/Equip.h"
#include "screens/GrowthTexts.h"
#include "screens/MenuNotice.h"
#include "screens/PopupWidgets.h"
#include "screens/SlotItemInfo.h"

namespace gb {

void UpgradeItemInfo::OnStart() {
    if (UiButton* b = btnUpgrade.Get()) b->AddListener([this] { UpgradeData(); });
}

void UpgradeItemInfo::SetData(SlotItemInfo& slot) {
    slotItemInfo = &slot;
    // At level 9 of 10 the button, level and cost show; at 10 of 10 they give way to the badge.
    const bool canUpgrade = slot.level < slot.levelMax;
    // The handles hold different widget types, so each is cast to Component* to share one loop;
    // missing widgets are skipped.
    for (Component* c : {static_cast<Component*>(btnUpgrade.Get()), static_cast<Component*>(txtLevel.Get()),
                         static_cast<Component*>(txtCost.Get())})
        if (c) c->gameObject().SetActive(canUpgrade);
    if (GameObject* badge = upgradeMax.Get()) badge->SetActive(!canUpgrade);
    // Posted on every draw of a maxed item, not just when the maximum is first reached.
    if (!canUpgrade && EventDispatcher::HasInstance())
        EventDispatcher::Instance().PostEvent(EventID::Quest, QuestInfo{TypeQuest::UpgradeItemMax, 0});
    if (UiImage* i = imgItem.Get()) {
        i->SetSprite(slot.icon);
        i->color = ItemGradeTint::Get().TintOf(slot.typeItemDetail);
    }
    GrowthTexts::ValueLine(txtAtk.Get(), "growth.atk", "Atk   {0}", slot.atk, GrowthTexts::Whole(slot.atk));
    GrowthTexts::ValueLine(txtHp.Get(), "growth.hp", "Hp   {0}", slot.hp, GrowthTexts::Whole(slot.hp));
    GrowthTexts::ValueLine(txtCrit.Get(), "growth.crit", "Crit   {0}", slot.crit, GrowthTexts::Percent(slot.crit));
    const DataItem* catalog = GameManager::Ins && GameManager::Ins->dataControl
                                  ? &GameManager::Ins->dataControl->dataItem
                                  : nullptr;
    // The catalog's price for the current level comes first; the slot's own cost stands in when
    // the manager, the catalog or the item is missing.
    const BaseItemInfo* info = catalog ? catalog->FindItem(slot.typeItem, slot.typeItemDetail) : nullptr;
    if (UiText* t = txtCost.Get()) t->SetText(std::to_string(info ? info->GetCost(slot.level) : slot.cost));
    if (UiText* t = txtLevelMax.Get()) t->SetText("/" + std::to_string(slot.levelMax));
    if (UiText* t = txtLevel.Get()) t->SetText(std::to_string(slot.level));
}

void UpgradeItemInfo::UpgradeData() {
    Equip* screen = equip.Get();
    // A press before SetData, or without a screen or its catalog, does nothing.
    if (!slotItemInfo || !screen || !screen->TakeCatalog()) return;
    switch (HeroGrowth::UpgradeItem(*screen->dataItem, slotItemInfo->id)) {
        case HeroGrowth::Outcome::done:
            PopupWidgets::Play(TypeClip::upgrade);
            screen->SetDataSlot();
            break;
        case HeroGrowth::Outcome::noCoins:
            PopupWidgets::Play(TypeClip::denied);
            MenuNotice::Tell("notice.noCoins", "Not enough coins for this upgrade.");
            break;
        case HeroGrowth::Outcome::atMax:
            PopupWidgets::Play(TypeClip::denied);
            break;
        default: break;
    }
}

}  // namespace gb
