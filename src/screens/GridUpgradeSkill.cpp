/*
 * Draws a hero's skills and buys their next levels. Row i stands for entry i of the hero's skill
 * list. The rows are plain structs, so the grid wires their buttons in OnStart() and passes them
 * the hero it was last given. A purchase runs from OnClickUpgrade() through Upgrade() to
 * HeroGrowth, and on success the row is drawn again from the saved levels.
 */
#include "screens/GridUpgradeSkill.h"

#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "data/HeroGrowth.h"
#include "data/HeroInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/GrowthTexts.h"
#include "screens/MenuNotice.h"
#include "screens/PopupWidgets.h"

namespace gb {

void UpgradeSkillInfo::SetData(HeroInfo& heroInfo, int index) {
    // Read again on each drawing, so that a level just bought shows up.
    heroInfo.LoadDataSkill2();
    const auto& skills = heroInfo.dataSkill.listSkill;
    // A hero with fewer skills than rows leaves the surplus rows untouched.
    if (index < 0 || index >= static_cast<int>(skills.size())) return;
    const Skill& skill = skills[static_cast<size_t>(index)];
    // Saved levels are found by the skill's type name, not by its place in the list.
    const SkillInfo2* saved = heroInfo.dataSkill2.GetSkill(skill.typeName);
    const int level = saved ? saved->level : 1;
    // At level 4 of 5 the button and price show; at 5 of 5 the badge replaces them.
    const bool canUpgrade = saved && saved->level < saved->maxLevel;
    if (UiButton* b = btnUpgrade.Get()) b->gameObject().SetActive(canUpgrade);
    if (UiText* t = txtCost.Get()) t->gameObject().SetActive(canUpgrade);
    if (GameObject* badge = max.Get()) badge->SetActive(!canUpgrade);
    // Sent on each drawing of such a skill, not just on the purchase that reached the maximum.
    if (!canUpgrade && EventDispatcher::HasInstance())
        EventDispatcher::Instance().PostEvent(EventID::Quest, QuestInfo{TypeQuest::UpgradeSkillMax, 0});
    if (UiImage* i = imgSkill.Get()) i->SetSprite(skill.icon);
    if (UiText* t = txtCost.Get()) t->SetText(std::to_string(skill.dataLevel.coin));
    if (UiText* t = txtDamage.Get())
        t->SetText(GrowthTexts::Line("growth.damage", "Damage {0}",
                                     GrowthTexts::Whole(GameManager::GetDamage(level, skill.dataLevel.attack))));
    if (UiText* t = txtLevel.Get()) t->SetText(GrowthTexts::Line("growth.skillLevel", "Lv. {0}", std::to_string(level)));
}

void UpgradeSkillInfo::Upgrade(HeroInfo& heroInfo, int index) {
    const HeroGrowth::Outcome outcome = HeroGrowth::UpgradeSkill(heroInfo, index);
    if (outcome != HeroGrowth::Outcome::done) {
        PopupWidgets::Play(TypeClip::denied);
        // Only a lack of coins is explained in words; other refusals just give the sound.
        if (outcome == HeroGrowth::Outcome::noCoins)
            MenuNotice::Tell("notice.noCoins", "Not enough coins for this upgrade.");
        return;
    }
    PopupWidgets::Play(TypeClip::upgrade);
    SetData(heroInfo, index);
}

void GridUpgradeSkill::OnStart() {
    for (int i = 0; i < static_cast<int>(upgradeSkill.size()); ++i)
        if (UiButton* b = upgradeSkill[static_cast<size_t>(i)].btnUpgrade.Get())
            b->AddListener([this, i] { OnClickUpgrade(i); });
}

void GridUpgradeSkill::SetData(HeroInfo& hero) {
    // Only the address is kept for later presses, so the hero must outlive its time on this
    // screen. Presses before the first call are ignored.
    heroInfo = &hero;
    for (int i = 0; i < static_cast<int>(upgradeSkill.size()); ++i) upgradeSkill[static_cast<size_t>(i)].SetData(hero, i);
}

void GridUpgradeSkill::OnClickUpgrade(int i) {
    if (heroInfo && i >= 0 && i < static_cast<int>(upgradeSkill.size())) upgradeSkill[static_cast<size_t>(i)].Upgrade(*heroInfo, i);
}

}  // namespace gb
