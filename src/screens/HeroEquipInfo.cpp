/*
 * Builds a hero card and, when that card is selected, writes its hero's data into the shared
 * SelectHero screen. Init ties the card to a HeroInfo; Select swaps the card picture and calls
 * ShowInfo, which reloads the saved progress, records the hero as current and fills the widgets.
 * ViewDataSkill then describes one skill of the same hero in the screen's panel. The card owns
 * only its own widgets, so the other methods do nothing without a SelectHero instance.
 */
#include "screens/HeroEquipInfo.h"

#include <cmath>
#include <cstdio>

#include "core/GameManager.h"
#include "data/HeroInfo.h"
#include "data/Localize.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/HomePage.h"
#include "screens/MenuWidgets.h"
#include "screens/PopupWidgets.h"
#include "screens/SelectHero.h"
#include "screens/SelectHeroAnimation.h"

namespace gb {

namespace {

std::string Whole(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(v));
    return buffer;
}

// Up to seven significant digits without trailing zeros: 12.5 stays "12.5" and 120 prints as
// "120".
std::string General(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return buffer;
}

// The search resumes behind the inserted text, so a replacement containing the mark itself cannot
// loop forever.
void ReplaceAll(std::string& s, char mark, const std::string& with) {
    for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + with.size())) s.replace(at, 1, with);
}

}  // namespace

GameObject* HeroEquipInfo::CreateView(Scene& scene, GameObject* parent, glm::vec2 size) {
    GameObject* card = PopupWidgets::Element(scene, "Card", parent, {0, 0}, size);
    auto* info = card->AddComponent<HeroEquipInfo>();
    GameObject* content = PopupWidgets::Fill(scene, "Content", card);
    content->AddComponent<UiGroup>();
    info->mContentRootObj = content;
    PopupWidgets::Image(scene, "Frame", content, {0, 0}, size, "card_hero", true);
    info->imgSelectHero = PopupWidgets::Image(scene, "Hero", content, {0, -20}, size - glm::vec2(40, 80), "");
    info->imgSelectHero->preserveAspect = true;
    info->txtName = PopupWidgets::Label(scene, "Name", content, {0, size.y / 2 - 36}, {size.x - 20, 50}, 36, "");
    return card;
}

// Keeps the pointer, not a copy, so the HeroInfo must outlive its use here. Null detaches the
// card: Select and ShowInfo then return early, while the old picture and name stay.
void HeroEquipInfo::Init(HeroInfo* info) {
    heroInfo = info;
    if (!info) return;
    if (UiImage* image = imgSelectHero.Get()) image->SetSprite(info->iconUnSelect);
    if (UiText* name = txtName.Get()) name->SetText(info->nameHero);
}

void HeroEquipInfo::Select(bool isSelect) {
    if (!heroInfo) return;
    if (UiImage* image = imgSelectHero.Get()) image->SetSprite(isSelect ? heroInfo->iconSelect : heroInfo->iconUnSelect);
    if (isSelect) ShowInfo();
}

void HeroEquipInfo::ShowInfo() {
    SelectHero* screen = SelectHero::Ins;
    if (!screen || !heroInfo) return;
    // Reloaded first because the level and experience below are read from heroInfo2.
    heroInfo->LoadHeroInfo2();
    const HeroInfo2& progress = heroInfo->heroInfo2;
    screen->heroCurrent = heroInfo->heroType;
    if (UiImage* big = screen->imgBigHero.Get()) big->SetSprite(heroInfo->iconBigDecription);
    ShowEffectHero(heroInfo->heroType);
    if (UiText* t = screen->txtNameHero.Get()) t->SetText(heroInfo->nameHero);
    const std::string full = HomePage::Ins ? HomePage::Ins->iconStar[1] : "icon_star";
    const std::string empty = HomePage::Ins ? HomePage::Ins->iconStar[0] : "icon_star_empty";
    // With star = 3, images 0 to 2 are full and 3 and 4 empty.
    for (int i = 0; i < 5; ++i)
        if (UiImage* star = screen->imgStar[static_cast<size_t>(i)].Get()) star->SetSprite(i < heroInfo->star ? full : empty);
    if (UiText* t = screen->txtCurrLv.Get())
        t->SetText(Localize::Format("selectHero.level", "Lv. {0}", {std::to_string(progress.currentLevel)}));
    const float next = GameManager::GetNextExp(progress.currentLevel);
    // 30 of 120 fills 0.25 of the bar. The test avoids dividing by zero, and the clamp holds the
    // bar at full when experience exceeds the next step.
    if (UiImage* bar = screen->sliderExp.Get()) bar->fillAmount = next > 0.0f ? std::clamp(progress.exp / next, 0.0f, 1.0f) : 0.0f;
    if (UiText* t = screen->txtExp.Get()) t->SetText(Whole(progress.exp) + " / " + Whole(next));
    if (UiText* t = screen->txtHp.Get()) t->SetText(General(heroInfo->hpStart));
    if (UiText* t = screen->txtDamage.Get())
        t->SetText(General(GameManager::GetDamage(progress.currentLevel, heroInfo->attackStart)));
    const auto& skills = heroInfo->dataSkill.listSkill;
    // Runs over the screen's slots rather than the hero's skills, so a hero with fewer skills also
    // overwrites the icons left by the one shown before.
    for (size_t i = 0; i < screen->imgSkill.size(); ++i)
        if (UiImage* icon = screen->imgSkill[i].Get()) icon->SetSprite(i < skills.size() ? skills[i].icon : "");
}

void HeroEquipInfo::ShowEffectHero(HeroType heroType) {
    SelectHero* screen = SelectHero::Ins;
    if (!screen) return;
    // Hides all figures first so that at most one is visible; a hero without a figure index leaves
    // none.
    for (auto& figure : screen->heroAni)
        if (SelectHeroAnimation* f = figure.Get()) f->gameObject().SetActive(false);
    const int index = SelectHero::FigureIndex(heroType);
    if (index < 0) return;
    if (SelectHeroAnimation* f = screen->heroAni[static_cast<size_t>(index)].Get()) {
        f->gameObject().SetActive(true);
        f->Follow();
    }
    screen->PlayAnimation(heroType);
}

std::string HeroEquipInfo::SkillText(const std::string& descript, float attack, float duration) {
    std::string text = descript;
    // '*' stands for the attack and '@' for the duration, each replaced wherever it occurs. Both
    // are rounded, so 39.6 reads as 40.
    ReplaceAll(text, '*', " <color=#FF0000FF>" + Whole(attack) + "</color> ");
    ReplaceAll(text, '@', " <color=#FF0000FF>" + Whole(duration) + "</color> ");
    return text;
}

void HeroEquipInfo::ViewDataSkill(int i) {
    SelectHero* screen = SelectHero::Ins;
    if (!screen || !heroInfo) return;
    GameObject* panel = screen->infoSkill.Get();
    // While the panel is open a further call changes nothing, so it must be hidden before another
    // skill can be described.
    if (!panel || panel->activeSelf()) return;
    const auto& skills = heroInfo->dataSkill.listSkill;
    if (i < 0 || i >= static_cast<int>(skills.size())) return;
    const Skill& skill = skills[static_cast<size_t>(i)];
    timeSkill = static_cast<float>(skill.dataLevel.duration);
    // The skill's attack is scaled with the hero's level by the same function that gives the
    // hero's damage in ShowInfo.
    atkSkill = GameManager::GetDamage(heroInfo->heroInfo2.currentLevel, skill.dataLevel.attack);
    // Keys count skills from 1, so index 0 ends in ".1". Without such a key the description of the
    // skill data is used.
    const std::string key = "skill." + std::string(MenuWidgets::HeroKey(heroInfo->heroType)) + "." + std::to_string(i + 1);
    const std::string descript = Localize::HasKey(key) ? Localize::GetLocalizedString(key) : skill.descript;
    if (UiText* t = screen->txtInfoSkill.Get()) t->SetText(SkillText(descript, atkSkill, timeSkill));
    panel->SetActive(true);
}

}  // namespace gb
