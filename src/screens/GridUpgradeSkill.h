// The skill upgrade list of the equipment screen: one row per skill of the
// hero shown, with its level, damage, price and Upgrade button, or the badge
// once the skill is at its maximum level.
#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class GameObject;
class UiButton;
class UiImage;
class UiText;
struct HeroInfo;

struct UpgradeSkillInfo {
    /// The badge shown at the maximum level.
    Handle<GameObject> max;
    Handle<UiImage> imgSkill;
    Handle<UiText> txtLevel, txtDamage, txtCost;
    Handle<UiButton> btnUpgrade;

    /// Draws skill `index` of the hero from its skill file; at the maximum
    /// level shows the badge and reports UpgradeSkillMax to the quests.
    void SetData(HeroInfo& heroInfo, int index);
    /// Buys the next level of skill `index`, or refuses with `denied`.
    void Upgrade(HeroInfo& heroInfo, int index);
};

class GridUpgradeSkill : public Behaviour {
public:
    std::array<UpgradeSkillInfo, 4> upgradeSkill;
    HeroInfo* heroInfo = nullptr;

    /// Shows the skills of `hero`.
    void SetData(HeroInfo& hero);
    void OnClickUpgrade(int i);

protected:
    void OnStart() override;
};

}  // namespace gb
