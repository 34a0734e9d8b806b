// The equipment screen's list of the bag's unequipped items, one row each
// with the item's level and values and an Equip button that puts it in the
// shown hero's first free slot.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/EnumControl.h"
#include "data/DataItem2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class Equip;
class GameObject;
class Scene;
class UiButton;
class UiImage;
class UiListView;
class UiText;

class EquipItemInfo : public Behaviour {
public:
    Handle<UiImage> imgIcon;
    Handle<UiText> txtLevel, txtAtk, txtHp, txtCrit;
    Handle<UiButton> btnEquip;
    int id = 0;
    Handle<Equip> equip;

    static GameObject* CreateView(Scene& scene, GameObject* parent, glm::vec2 size);
    /// Fills the row; the per-level increments are accepted and not used.
    void SetData(int id, const std::string& icon, TypeItemDetail grade, int level, float atk, float atkPer, float hp,
                 float hpPer, float crit, float critPer);
    void OnClickEquip();

protected:
    void OnStart() override;
};

class GridEquipItem : public Behaviour {
public:
    DataItem2 dataItemUpdate;
    /// The bag's unequipped items, in bag order until one is taken off
    /// (which goes to the end).
    std::vector<ItemInfo> listItemUnEquip;
    bool isCanRefresh = false;
    Handle<UiListView> listView;
    Handle<Equip> equip;

    /// Reloads the bag and the unequipped items in bag order.
    void LoadData();
    /// Redraws the list with the current count.
    void RefreshList();
    /// Marks item `id` worn or not in the bag (posting ReloadDataItem),
    /// moves it out of or to the end of the list, and redraws.
    void EquipItem(int id, bool equip);

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    GameObject* RowAt(UiListView& list, int index);
};

}  // namespace gb
