/*
 * Checks the totals and slot views that Equip::SetData works out from a hero's saved state, the
 * saved bag and an item catalog. The fixture writes default files under assets, and each test
 * writes the saves under private before it calls SetData. A slot names an item by id, the bag
 * gives that item's type, grade and level, and the catalog gives its base values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/DataItem.h"
#include "data/HeroInfo.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/system/Storage.h"
#include "screens/Equip.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;

// A hero with attack 100 and 500 hit points, and a catalog of one weapon
// grade (10 attack, 5 % critical chance) and one armor grade (200 hit points).
class EquipTest : public ::testing::Test {
protected:
    EquipTest() {
        root.Put("assets/Data/DataItem.json", R"({"listItem":[]})");
        root.Put("assets/Data/DataHeroT.json", R"({"isUnlock":true})");
        hero.heroType = HeroType::Titan;
        hero.attackStart = 100.0f;
        hero.hpStart = 500.0f;
        hero.fileDataHero = "DataHeroT.json";
        BaseItemInfo weapon;
        weapon.typeItemDetail = TypeItemDetail::White1;
        weapon.atkStart = 10.0f;
        weapon.critStart = 0.05f;
        catalog.listWeapon.push_back(weapon);
        BaseItemInfo armor;
        armor.typeItemDetail = TypeItemDetail::White1;
        armor.hpStart = 200.0f;
        catalog.listArmor.push_back(armor);
        equip = engine.scene().CreateObject("equip")->AddComponent<Equip>();
        equip->dataItem = &catalog;
    }

    // Members are built in this order, and storage takes its two paths from root, so root has to
    // come first.
    TempFolder root;
    Storage storage{root / "private", root / "assets"};
    Engine engine;
    HeroInfo hero;
    DataItem catalog;
    Equip* equip = nullptr;
};

TEST_F(EquipTest, TotalsAddTheLevelScaledItemsToTheLevelScaledHero) {
    struct Case {
        const char* name;
        int heroLevel;
        std::string slots;  // JSON of the slot list
        std::string items;  // JSON of the bag's records
        float atk, hp, crit;
    };
    // Both records say isEquip, yet only an id in a set slot counts: the last case has this weapon
    // in the bag but not in a slot, and expects no attack from it.
    const std::string weapon1 = R"({"typeItem":0,"typeItemDetail":1,"id":1,"level":1,"isEquip":true})";
    const std::string armor3 = R"({"typeItem":2,"typeItemDetail":1,"id":2,"level":3,"isEquip":true})";
    const std::string unknownGrade = R"({"typeItem":0,"typeItemDetail":9,"id":3,"isEquip":true})";
    // Hero and item values are multiplied by 1.08 once per level, level 1 included: 100 * 1.08 =
    // 108 for the hero, and 10 * 1.08 = 10.8 for the weapon make 118.8. Four level-30 weapons
    // would give a critical rate of 4 * 0.05 * 1.08^30, about 2.01, which is cut to 1. The level-3
    // armor adds 200 * 1.08^3 = 216 * 1.08 * 1.08 hit points.
    const Case cases[] = {
        {"no items", 1, "[]", "", 108.0f, 540.0f, 0.0f},
        {"one level-1 weapon", 1, R"([{"isSet":true,"id":1}])", weapon1, 118.8f, 540.0f, 0.054f},
        {"an unset slot is ignored", 1, R"([{"isSet":false,"id":1}])", weapon1, 108.0f, 540.0f, 0.0f},
        {"the same id in two slots counts twice", 1, R"([{"isSet":true,"id":1},{"isSet":true,"id":1}])", weapon1,
         129.6f, 540.0f, 0.108f},
        {"an id no longer in the bag adds nothing", 1, R"([{"isSet":true,"id":5}])", weapon1, 108.0f, 540.0f, 0.0f},
        {"a grade missing from the catalog adds nothing", 1, R"([{"isSet":true,"id":3}])", unknownGrade, 108.0f,
         540.0f, 0.0f},
        {"the critical rate stops at certain", 1,
         R"([{"isSet":true,"id":4},{"isSet":true,"id":4},{"isSet":true,"id":4},{"isSet":true,"id":4}])",
         R"({"typeItem":0,"typeItemDetail":1,"id":4,"level":30,"isEquip":true})",
         4.0f * 10.0f * 1.08f * std::pow(1.08f, 29.0f) + 108.0f, 540.0f, 1.0f},
        {"levels scale hero and item alike", 3, R"([{},{},{},{},{},{"isSet":true,"id":2}])", weapon1 + "," + armor3,
         108.0f * 1.08f * 1.08f, 540.0f * 1.08f * 1.08f + 216.0f * 1.08f * 1.08f, 0.0f},
    };
    // The same Equip and hero serve all the cases, so SetData must start its totals afresh;
    // anything left from the case before would show up in the sums.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.Put("private/DataHeroT.json",
                 R"({"isUnlock":true,"currentLevel":)" + std::to_string(c.heroLevel) + R"(,"slotItems":)" + c.slots + "}");
        root.Put("private/DataItem.json", R"({"listItem":[)" + c.items + "]}");
        equip->SetData(hero);
        EXPECT_NEAR(equip->totalAtk, c.atk, 1e-3f);
        EXPECT_NEAR(equip->totalHp, c.hp, 1e-2f);
        EXPECT_NEAR(equip->totalCrit, c.crit, 1e-6f);
        EXPECT_EQ(hero.heroInfo2.currentLevel, c.heroLevel) << "the saved state is reloaded";
    }
}

TEST_F(EquipTest, MissingItemIsLoggedAndItsSlotShownEmpty) {
    root.Put("private/DataHeroT.json", R"({"slotItems":[{"isSet":true,"id":1},{"isSet":true,"id":42}]})");
    root.Put("private/DataItem.json", R"({"listItem":[{"typeItem":0,"typeItemDetail":1,"id":1,"level":2}]})");
    // Keeps addresses rather than copies, so the last check proves that the caller's own hero was
    // handed on, and exactly once.
    std::vector<HeroInfo*> handedOn;
    equip->showHeroSkills = [&](HeroInfo& h) { handedOn.push_back(&h); };
    equip->SetData(hero);

    EXPECT_EQ(Log::LastProblem(), "Error Not find item with id =42");
    EXPECT_TRUE(equip->slotItemInfo[0].isUse);
    EXPECT_TRUE(equip->slotItemInfo[0].isShown);
    EXPECT_EQ(equip->slotItemInfo[0].level, 2);
    // A slot shows the item's value scaled to its level, here 10 * 1.08^2 = 11.664.
    EXPECT_FLOAT_EQ(equip->slotItemInfo[0].atk, 10.0f * 1.08f * 1.08f);
    // Id 42 is not in the bag, which empties its own slot only; slot 0 keeps its item.
    EXPECT_FALSE(equip->slotItemInfo[1].isUse);
    EXPECT_FALSE(equip->slotItemInfo[1].isShown);
    EXPECT_EQ(equip->heroInfo, &hero);
    EXPECT_EQ(handedOn, std::vector<HeroInfo*>{&hero});
}

}  // namespace
}  // namespace gb
