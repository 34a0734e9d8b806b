/*
 * Builds one item row from popup widgets and fills it in afterwards. Create lays out the slot, the
 * icon and the count badge and keeps handles to the icon and the number. SetData looks the item up
 * in the catalog reached through GameManager and writes to those two, so a row can be filled
 * again.
 */
#include "screens/ItemCollectWin.h"

#include "core/GameManager.h"
#include "data/DataControl.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/PopupWidgets.h"

namespace gb {

ItemCollectWin* ItemCollectWin::Create(Scene& scene, GameObject* parent) {
    GameObject* slot = &PopupWidgets::Image(scene, "ItemCollect", parent, {0, 0}, {kSlotSize, kSlotSize}, "item_slot")
                            ->gameObject();
    auto* row = slot->AddComponent<ItemCollectWin>();
    auto* icon = PopupWidgets::Image(scene, "Icon", slot, {0, -4}, {kSlotSize - 30, kSlotSize - 30}, "");
    icon->preserveAspect = true;
    row->imgItem = icon;
    // The centre works out at (38, 46) in a slot reaching 60 from its middle, so the badge sits in
    // the lower right corner and overhangs it by 16 pixels sideways and 9 below.
    GameObject* badge =
        &PopupWidgets::Image(scene, "Badge", slot, {kSlotSize / 2 - 22, kSlotSize / 2 - 14}, {76, 46}, "count_badge")
             ->gameObject();
    row->txtCount = PopupWidgets::Label(scene, "Count", badge, {0, -2}, {64, 40}, 30, "", PopupWidgets::kGold);
    return row;
}

void ItemCollectWin::SetData(int typeItem, int typeItemDetail, int count) {
    const auto grade = static_cast<TypeItemDetail>(typeItemDetail);
    DataControl* data = GameManager::Ins ? GameManager::Ins->dataControl.Get() : nullptr;
    // The range test keeps the cast below within the five kinds and relies on crytal being the
    // last of them.
    if (data && typeItem >= 0 && typeItem <= static_cast<int>(TypeItem::crytal)) {
        const DataItem& items = data->dataItem;
        const BaseItemInfo* found = nullptr;
        switch (static_cast<TypeItem>(typeItem)) {
            case TypeItem::weapon: found = items.FindItemWeapon(grade); break;
            case TypeItem::ring: found = items.FindItemRing(grade); break;
            case TypeItem::armor: found = items.FindItemArmor(grade); break;
            case TypeItem::shield: found = items.FindItemShield(grade); break;
            case TypeItem::crytal: found = items.FindItemCrytal(grade); break;
        }
        if (found) {
            if (UiImage* image = imgItem.Get()) image->SetSprite(found->icon);
        } else {
            // The previous icon stays in this case, and the count below is still written.
            Log::Warning("Error Not find item with id = ", typeItemDetail, " of kind ", typeItem);
        }
    }
    if (UiText* text = txtCount.Get()) text->SetText(std::to_string(count));
}

}  // namespace gb
