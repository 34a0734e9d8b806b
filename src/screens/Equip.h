// The equipment screen: one owned hero at a time with its six slots, level,
// experience, stars and the three totals it takes into a level; hero tabs
// down the side; below, three tabs: the unequipped items, the item upgrades
// and the skill upgrades.
//
// The totals are computed here (SetData): a hero's attack, hit points and
// critical rate from its catalog entry, saved level and the items in its six
// slots. The hero controller reads them right after SetData, so the screen's
// numbers are the hero's real combat values.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/EnumControl.h"
#include "data/DataItem2.h"
#include "data/HeroInfo2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "screens/SlotItemInfo.h"

namespace gb {

class GameObject;
class GridEquipHero;
class GridEquipItem;
class GridUpgradeSkill;
class Scene;
class UiButton;
class UiImage;
class UiText;
struct DataItem;
struct HeroInfo;

/// The card of a worn item, with Remove.
struct DetailItem {
    /// Index of the slot shown.
    int current = 0;
    Handle<UiButton> btnClose, btnRemove;
    Handle<UiImage> imgIcon;
    Handle<UiText> txtName, txtCost, txtAtk, txtHp, txtCrit;

    void SetData(const std::string& name, int current, const std::string& icon, TypeItemDetail grade, int cost,
                 float atk, float hp, float crit);
};

/// One of the three tabs: its button, its picture (normal, selected) and its content.
struct TabInEquipInfo {
    Handle<UiButton> btnTab;
    Handle<UiImage> img;
    std::array<std::string, 2> sprite{"tab_normal", "tab_selected"};
    Handle<GameObject> go;
};

class Equip : public Behaviour {
public:
    std::array<std::string, 2> iconStars{"icon_star_empty", "icon_star"};
    Handle<UiButton> btnBack;
    Handle<UiText> txtNameHero;
    Handle<UiImage> imgHero;
    std::array<Handle<UiImage>, 5> starObj;
    Handle<UiText> txtDamage, txtHp, txtCrit, txtLevel, txtExp;
    /// The hero shown; set by SetData.
    HeroInfo* heroInfo = nullptr;
    std::array<SlotItemInfo, HeroInfo2::kSlotCount> slotItemInfo{};
    /// The item catalog; when null it is taken from GameManager::Ins->dataControl.
    const DataItem* dataItem = nullptr;
    /// The inventory as last loaded.
    DataItem2 dataItemUpdate;
    DetailItem detailItem;
    Handle<GameObject> detailItemObj;
    std::array<TabInEquipInfo, 3> tabInEquip;
    Handle<GridUpgradeSkill> gridUpgradeSkill;
    Handle<GridEquipItem> gridEquipItem;
    Handle<GridEquipHero> gridEquipHero;
    /// The notice that all six slots are taken, normally transparent.
    Handle<UiImage> fullSlot;
    /// Opened from the hero screen rather than from the home page.
    bool fromSelectHero = false;
    /// The owned hero to show when the screen next opens; None: the hero
    /// chosen to play. Taken (and cleared) by the hero tabs.
    HeroType openOn = HeroType::None;

    float totalAtk = 0.0f;
    float totalHp = 0.0f;
    /// The critical rate, a fraction, at most kMaxCritRate.
    float totalCrit = 0.0f;

    /// A hit cannot be more than certain to be critical: the sum of the
    /// items' rates stops here, on the screen and in the fight alike.
    static constexpr float kMaxCritRate = 1.0f;

    /// Hands the shown hero on to the skill-upgrade list; the screen sets it
    /// to its own list (a bare Equip has none).
    std::function<void(HeroInfo&)> showHeroSkills;

    /// Seconds the full-slot notice takes to fade.
    static constexpr float kFullSlotFade = 3.0f;

    /// Builds the screen, hidden, under `canvas`.
    static Equip* Create(Scene& scene, GameObject* canvas);

    /// Shows `hero`: reloads its saved state and the inventory, fills the
    /// slots, computes the totals, then hands the hero to the skill list.
    void SetData(HeroInfo& hero);
    /// Fills the six slot views from the saved slots, then SetDataHero().
    void SetDataSlot();
    /// Computes the totals from the slot views and the hero's level, and
    /// writes the hero panel.
    void SetDataHero();
    /// Saves the shown hero's state to its own file.
    void SaveDataEquip();
    /// Refuses an equip: the sound and the full-slot notice flashing.
    void EffectFullSlot();
    void OnClickTab(int i);
    void OnClickBtnSlot(int i);
    void OnClickBtnRemoveSlot();
    void OnClickBack();

    /// Takes the catalog when not yet known; false when there is none.
    bool TakeCatalog();

protected:
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void LoadInventory();
    void WriteHeroPanel();
    int languageListener_ = -1;
};

}  // namespace gb
