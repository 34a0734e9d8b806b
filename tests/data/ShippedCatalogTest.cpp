/*
 * Checks the game's real packed data for gaps and broken balance rules, not the code that plays
 * with it. Each test builds its own headless world, adds a DataControl to a scene object and reads
 * the heroes and the item catalog from it. The checks cover complete heroes with their starting
 * state, an item for every kind and grade with rising worth, and a critical rate that stays under
 * its cap. A failure after a data edit usually names the hero, or the kind and grade, through the
 * scoped trace.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/Config.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/DataItem2.h"
#include "data/HeroInfo2.h"
#include "data/Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "screens/Equip.h"
#include "support/HeadlessWorld.h"

namespace gb {
namespace {

using testing_support::HeadlessWorld;

// The first skill of each hero's block of four.
int FirstSkillOf(HeroType hero) {
    // Written out per hero, so the two enums need not list the heroes in the same order. A type
    // not listed gives -1.
    switch (hero) {
        case HeroType::Tempest: return static_cast<int>(SkillTypeName::SkillTempest1);
        case HeroType::Titan: return static_cast<int>(SkillTypeName::SkillTitan1);
        case HeroType::Archer: return static_cast<int>(SkillTypeName::SkillArcher1);
        case HeroType::Vanguard: return static_cast<int>(SkillTypeName::SkillVanguard1);
        case HeroType::Blaster: return static_cast<int>(SkillTypeName::SkillBlaster1);
        default: return -1;
    }
}

TEST(ShippedCatalogTest, EveryHeroIsCompleteAndStartsAsDesigned) {
    HeadlessWorld world;
    // The data is read straight after AddComponent, so the component must have loaded it by the
    // time that call returns.
    DataControl* control = world.scene().CreateObject("data")->AddComponent<DataControl>();
    ASSERT_EQ(control->dataHero.listHeroes.size(), 5u);
    std::set<int> stars;
    // Relies on Tempest and Vanguard being the first and last hero values with no gaps between.
    // Looking up each type also catches a catalog that has five entries but names one hero twice.
    for (int t = static_cast<int>(HeroType::Tempest); t <= static_cast<int>(HeroType::Vanguard); ++t) {
        const HeroType type = static_cast<HeroType>(t);
        HeroInfo* hero = control->FindHero(type);
        ASSERT_NE(hero, nullptr) << "hero " << t;
        SCOPED_TRACE(hero->nameHero);
        stars.insert(hero->star);
        EXPECT_FALSE(hero->templateName.empty());
        EXPECT_FALSE(hero->iconHero.empty());
        EXPECT_FALSE(hero->iconBigDecription.empty());
        EXPECT_GT(hero->attackStart, 0.0f);
        EXPECT_GT(hero->hpStart, 0.0f);
        EXPECT_GT(hero->maxLevel, 1);
        // Archer is the one hero a new player owns; the others must have a gem price, checked
        // below.
        EXPECT_EQ(hero->heroInfo2.isUnlock, type == HeroType::Archer);
        EXPECT_EQ(hero->heroInfo2.currentLevel, 1);
        if (type != HeroType::Archer) {
            EXPECT_GT(hero->gem, 0) << "a locked hero has a price";
        }

        // Three attack steps, of which only the last has isFall set.
        ASSERT_EQ(hero->normalAttacks.size(), 3u);
        EXPECT_FALSE(hero->normalAttacks[0].isFall);
        EXPECT_FALSE(hero->normalAttacks[1].isFall);
        EXPECT_TRUE(hero->normalAttacks[2].isFall);
        for (const DataNormalAttack& step : hero->normalAttacks) {
            // With the lower bound above zero and not over the upper one, both are positive; equal
            // bounds are allowed.
            EXPECT_GT(step.attPerMin, 0.0f);
            EXPECT_LE(step.attPerMin, step.attPerMax);
        }

        EXPECT_EQ(hero->dataSkill.heroType, type);
        EXPECT_FALSE(hero->dataSkill.iconAtk.empty());
        ASSERT_EQ(hero->dataSkill.listSkill.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const Skill& skill = hero->dataSkill.listSkill[static_cast<size_t>(i)];
            // A hero's four skill types must follow each other in the enum and stand in that order
            // in the list, so entry 2 is the first type plus 2.
            EXPECT_EQ(static_cast<int>(skill.typeName), FirstSkillOf(type) + i);
            EXPECT_FALSE(skill.icon.empty());
            EXPECT_NE(skill.descript.find('*'), std::string::npos) << "the description shows the damage";
            EXPECT_GT(skill.dataLevel.timeCoolDown, 0.0f);
            EXPECT_GT(skill.dataLevel.attack, 0.0f);
            EXPECT_GT(skill.dataLevel.coin, 0);
            // Times are required only where the flag is set; a skill without it may leave them at
            // zero.
            if (skill.isLoop) {
                EXPECT_GT(skill.time, 0.0f);
            }
            if (skill.isShock) {
                EXPECT_GT(skill.timeShock, 0.0f);
            }
            // The skill's saved progress is found by type, not by position. The assertion stops
            // the test before a missing entry is dereferenced.
            const SkillInfo2* progress = hero->dataSkill2.GetSkill(skill.typeName);
            ASSERT_NE(progress, nullptr) << "skill file entry for skill " << i;
            EXPECT_EQ(progress->level, 1);
            EXPECT_GT(progress->maxLevel, 1);
        }
    }
    // Each of these ratings must occur at least once among the five heroes.
    EXPECT_TRUE(stars.count(3) && stars.count(4) && stars.count(5));
}

TEST(ShippedCatalogTest, ItemCatalogCoversEveryKindAndGradeAndTheStarterBag) {
    HeadlessWorld world;
    DataControl* control = world.scene().CreateObject("data")->AddComponent<DataControl>();
    const DataItem& catalog = control->dataItem;
    for (int k = 0; k <= static_cast<int>(TypeItem::crytal); ++k) {
        // Starts again for each kind, so a grade is compared only with the next lower one of its
        // own kind.
        int previousCoin = 0;
        float previousValue = 0.0f;
        // End is a marker after the last grade, while crytal above is itself a kind, hence the
        // exclusive bound here and the inclusive one there.
        for (int g = static_cast<int>(TypeItemDetail::White1); g < static_cast<int>(TypeItemDetail::End); ++g) {
            SCOPED_TRACE("kind " + std::to_string(k) + " grade " + std::to_string(g));
            const BaseItemInfo* info = catalog.FindItem(static_cast<TypeItem>(k), static_cast<TypeItemDetail>(g));
            ASSERT_NE(info, nullptr);
            EXPECT_FALSE(info->nameItem.empty());
            EXPECT_FALSE(info->icon.empty());
            EXPECT_GE(info->levelMax, 1);
            EXPECT_GT(info->coinStart, previousCoin) << "better grades are worth more";
            // The three start values are added up, so one rule fits every kind whichever of them
            // it raises. The sum must grow strictly from grade to grade.
            const float value = info->atkStart + info->hpStart + info->critStart;
            EXPECT_GT(value, previousValue);
            // The last upgrade starts from levelMax - 1, and it may not be cheaper than the first.
            EXPECT_GE(info->GetCost(info->levelMax - 1), info->GetCost(1));
            previousCoin = info->coinStart;
            previousValue = value;
        }
    }
    DataItem2 bag;
    Utils::LoadGameData(Config::DATA_ITEM, bag);
    // An item whose kind and grade are not in the catalog would have no name, icon or price to
    // look up.
    for (const ItemInfo& item : bag.listItem) {
        EXPECT_NE(catalog.FindItem(item.typeItem, item.typeItemDetail), nullptr) << "item " << item.id;
        EXPECT_FALSE(item.isEquip) << "no hero wears anything at the start";
    }
}

// Six copies of the item with the highest critical rate at its highest
// level are the most a hero can wear: even they stay under the cap, so the
// cap is a guard, not a ceiling players hit.
TEST(ShippedCatalogTest, AFullSetAtMaximumLevelStaysUnderTheCriticalCap) {
    HeadlessWorld world;
    DataControl* control = world.scene().CreateObject("data")->AddComponent<DataControl>();
    const DataItem& catalog = control->dataItem;
    float best = 0.0f;
    std::string bestName;
    for (int k = 0; k <= static_cast<int>(TypeItem::crytal); ++k)
        for (int g = static_cast<int>(TypeItemDetail::White1); g < static_cast<int>(TypeItemDetail::End); ++g)
            if (const BaseItemInfo* info = catalog.FindItem(static_cast<TypeItem>(k), static_cast<TypeItemDetail>(g))) {
                // GetDamage raises the start value to the given level, here used for the critical
                // rate.
                const float crit = GameManager::GetDamage(info->levelMax, info->critStart);
                // Both values change together, so the message below names the item that set the
                // record; on a tie the first one found stays.
                if (crit > best) best = crit, bestName = info->nameItem;
            }
    // Without this, a catalog with no critical rates at all would pass the next check with 0.
    EXPECT_GT(best, 0.0f) << "some item gives a critical rate";
    // One item kind may fill every slot, so the slot count times the best single rate bounds any
    // mix of items.
    EXPECT_LT(HeroInfo2::kSlotCount * best, Equip::kMaxCritRate) << "six of " << bestName << " at its highest level";
}

}  // namespace
}  // namespace gb
