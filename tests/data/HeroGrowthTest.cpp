/*
 * Drives the HeroGrowth trades (equip, remove, sell, upgrade an item or a skill) against real save
 * files in a temporary folder. The fixture writes packed defaults under assets, builds one hero
 * and a small catalog in memory, and counts the events that the trades raise. A test puts a bag, a
 * balance or a hero file under private, calls HeroGrowth, then loads the records again, so most
 * checks see what reached the disk and not what stayed in memory. Outcomes, balances and events
 * are checked together, because a refused trade must leave all of them untouched.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "data/DataCoin.h"
#include "data/DataControl.h"
#include "data/DataItem.h"
#include "data/DataItem2.h"
#include "data/HeroGrowth.h"
#include "data/HeroInfo.h"
#include "data/Utils.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;
using Outcome = HeroGrowth::Outcome;

// Builds one bag entry as JSON. Kind and grade are the enums' numbers: kind 0 is a weapon, 1 a
// ring, and grade 1 is White1. Item(0, 1, 5, 3) gives a level 3 White1 weapon with id 5 that
// nobody wears.
std::string Item(int kind, int grade, int id, int level = 1, bool equip = false) {
    return R"({"typeItem":)" + std::to_string(kind) + R"(,"typeItemDetail":)" + std::to_string(grade) + R"(,"id":)" +
           std::to_string(id) + R"(,"level":)" + std::to_string(level) + R"(,"isEquip":)" +
           (equip ? "true" : "false") + "}";
}

// One hero with two skills (300 and 500 coins a level) and a catalog where a
// White1 item of any kind sells for 100 and has levels up to 3, with the
// upgrade bands 2–2: +50 and 3–9: +70.
class HeroGrowthTest : public ::testing::Test {
protected:
    // The packed hero file has no slotItems, and the packed skill file starts both skills at level
    // 1 of 3. Tests that write no private file of their own start from these.
    HeroGrowthTest() {
        root.Put("assets/Data/DataItem.json", R"({"listItem":[]})");
        root.Put("assets/Data/DataCoin.json", R"({"coin":0,"gem":0})");
        root.Put("assets/Data/DataHeroT.json", R"({"isUnlock":true})");
        root.Put("assets/Data/DataSkillT.json",
                 R"({"listDataSkill":[{"typeName":4,"maxLevel":3,"level":1},{"typeName":5,"maxLevel":3,"level":1}]})");
        hero.nameHero = "T";
        hero.heroType = HeroType::Titan;
        hero.fileDataHero = "DataHeroT.json";
        hero.fileDataSkill = "DataSkillT.json";
        // The type numbers 4 and 5 must match the typeName entries in DataSkillT.json, since a
        // skill without a saved entry cannot be upgraded. The prices come out as 300 for index 0
        // and 500 for index 1.
        for (int i = 0; i < 2; ++i) {
            Skill s;
            s.typeName = static_cast<SkillTypeName>(4 + i);
            s.dataLevel.coin = 300 + 200 * i;
            hero.dataSkill.listSkill.push_back(s);
        }
        BaseItemInfo white;
        white.typeItemDetail = TypeItemDetail::White1;
        white.levelMax = 3;
        white.coinStart = 100;
        // The second band runs on to level 9 although levelMax is 3, so an item at level 3 or 7 is
        // refused for its maximum and not for want of a price band.
        white.coinUpdate = {CoinUpdateItem(2, 2, 50), CoinUpdateItem(3, 9, 70)};
        for (auto* list : {&catalog.listWeapon, &catalog.listRing, &catalog.listArmor, &catalog.listShield,
                           &catalog.listCrytal})
            list->push_back(white);
        // The quest handler needs the payload to be exactly a QuestInfo: any_cast throws
        // std::bad_any_cast for another type.
        EventDispatcher& hub = EventDispatcher::Instance();
        hub.RegisterListener(EventID::ReloadDataItem, {this, 0}, [this](const std::any&) { ++reloads; });
        hub.RegisterListener(EventID::Quest, {this, 1},
                             [this](const std::any& a) { quests.push_back(std::any_cast<QuestInfo>(a)); });
    }

    // Replaces the whole bag file, so items from an earlier call are gone. The text is written
    // directly, which lets a test store states that a trade would not produce, such as a level
    // past the maximum.
    void SetBag(const std::vector<std::string>& items) {
        std::string list;
        for (const std::string& i : items) list += (list.empty() ? "" : ",") + i;
        root.Put("private/DataItem.json", R"({"listItem":[)" + list + "]}");
    }
    void SetCoins(int coin) { root.Put("private/DataCoin.json", R"({"coin":)" + std::to_string(coin) + "}"); }
    // Gives the balance as the loader sees it: a negative number on disk comes back as 0.
    int Coins() { return DataControl::GetDataCoin(true); }
    // Loads a fresh copy on each call, so a change to the returned bag does not reach the file.
    DataItem2 Bag() {
        DataItem2 bag;
        Utils::LoadGameData(Config::DATA_ITEM, bag);
        return bag;
    }
    // Reloads the hero record first, so the result is what was saved. An empty slot is reported as
    // 0, which is why the test items have ids from 1 up.
    std::vector<int> SlotIds() {
        hero.LoadHeroInfo2();
        std::vector<int> ids;
        for (const SlotItem& s : hero.heroInfo2.slotItems) ids.push_back(s.isSet ? s.id : 0);
        return ids;
    }
    // The id must be in the bag, as the pointer is not checked. It points into a temporary bag
    // that lives until the end of this expression, so only the flag may leave it.
    bool Worn(int id) { return Bag().FindItemById(id)->isEquip; }

    // Order matters: storage is built from root's paths, so root must be constructed before it and
    // is destroyed after it.
    TempFolder root;
    Storage storage{root / "private", root / "assets"};
    Engine engine;
    HeroInfo hero;
    DataItem catalog;
    int reloads = 0;
    std::vector<QuestInfo> quests;
};

TEST_F(HeroGrowthTest, EquippingFillsTheFirstFreeSlotAndAnyKindMayRepeat) {
    // Two rings and five more items: the rings sit side by side, a removed
    // slot is the next one filled, and a seventh item finds no room.
    SetBag({Item(1, 1, 1), Item(1, 1, 2), Item(0, 1, 3), Item(2, 1, 4), Item(3, 1, 5), Item(4, 1, 6),
            Item(0, 1, 7), Item(0, 1, 8)});
    int slot = -1;
    for (int id = 1; id <= 6; ++id) {
        ASSERT_EQ(HeroGrowth::EquipItem(hero, id, &slot), Outcome::done) << id;
        // Slots count from 0 and ids from 1, so item 1 lands in slot 0 and item 6 in slot 5.
        EXPECT_EQ(slot, id - 1);
        EXPECT_TRUE(Worn(id));
    }
    EXPECT_EQ(SlotIds(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(reloads, 6);

    EXPECT_EQ(HeroGrowth::EquipItem(hero, 7), Outcome::full);
    EXPECT_FALSE(Worn(7)) << "a full hero changes nothing";

    // RemoveItem takes a slot index, not an item id: slot 1 holds item 2.
    ASSERT_EQ(HeroGrowth::RemoveItem(hero, 1), Outcome::done);
    EXPECT_FALSE(Worn(2));
    EXPECT_EQ(SlotIds(), (std::vector<int>{1, 0, 3, 4, 5, 6}));
    ASSERT_EQ(HeroGrowth::EquipItem(hero, 8, &slot), Outcome::done);
    EXPECT_EQ(slot, 1);
    // Six equips, one removal and one more equip make 8; the attempt on the full hero raised no
    // event.
    EXPECT_EQ(reloads, 8);
}

TEST_F(HeroGrowthTest, EquippingAndRemovingRefuseWhatIsNotThere) {
    SetBag({Item(0, 1, 1, 1, true), Item(0, 1, 2)});
    EXPECT_EQ(HeroGrowth::EquipItem(hero, 1), Outcome::refused) << "worn already (by another hero)";
    EXPECT_EQ(HeroGrowth::EquipItem(hero, 9), Outcome::refused) << "not in the bag";
    EXPECT_EQ(HeroGrowth::RemoveItem(hero, 0), Outcome::refused) << "an empty slot";
    EXPECT_EQ(HeroGrowth::RemoveItem(hero, 6), Outcome::refused) << "no seventh slot";
    EXPECT_EQ(HeroGrowth::RemoveItem(hero, -1), Outcome::refused);
    // The hero file names no slots, yet six empty ones are loaded, so code that indexes the slots
    // finds all of them.
    EXPECT_EQ(SlotIds(), std::vector<int>(6, 0));
    EXPECT_EQ(reloads, 0);

    // A hand-edited hero file naming one item twice: it stays worn until the
    // last slot holding it is emptied.
    root.Put("private/DataHeroT.json", R"({"slotItems":[{"isSet":true,"id":1},{"isSet":true,"id":1}]})");
    // No reload comes before this call, so RemoveItem has to read the file just written. Slot 1
    // still names item 1 afterwards, and the worn flag in the bag must therefore stay.
    ASSERT_EQ(HeroGrowth::RemoveItem(hero, 0), Outcome::done);
    EXPECT_TRUE(Worn(1));
    ASSERT_EQ(HeroGrowth::RemoveItem(hero, 1), Outcome::done);
    EXPECT_FALSE(Worn(1));
}

TEST_F(HeroGrowthTest, SellingPaysTheGradesPriceForEachItemReallySold) {
    // Five unequipped White1 weapons, one worn, and a ring of the same grade.
    SetBag({Item(0, 1, 1), Item(0, 1, 2, 1, true), Item(0, 1, 3), Item(1, 1, 4), Item(0, 1, 5, 3), Item(0, 1, 6),
            Item(0, 1, 7)});
    SetCoins(40);
    // Counts ids 1, 3, 5, 6 and 7. Item 2 is worn and item 4 is a ring.
    EXPECT_EQ(HeroGrowth::CountUnequipped(TypeItem::weapon, TypeItemDetail::White1), 5);

    // Sells 1, 3 and 6, the first three at level 1. Item 5 is at level 3 and is passed over
    // although it comes before 6 in the bag.
    EXPECT_EQ(HeroGrowth::SellItems(catalog, TypeItem::weapon, TypeItemDetail::White1, 3), 3);
    EXPECT_EQ(Coins(), 40 + 3 * 100) << "the price ignores the item's level";
    std::vector<int> left;
    // Binding the loop to a member of the returned bag keeps that whole temporary alive until the
    // loop ends.
    for (const ItemInfo& i : Bag().listItem) left.push_back(i.id);
    EXPECT_EQ(left, (std::vector<int>{2, 4, 5, 7}))
        << "the lowest levels go first (bag order among equals): the upgraded 5 stays";
    // One sale raises two quest events, both carrying the number sold.
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0].typeQuest, TypeQuest::SellItem);
    EXPECT_EQ(quests[0].value, 3);
    EXPECT_EQ(quests[1].typeQuest, TypeQuest::Sell5ItemDaily);
    EXPECT_EQ(quests[1].value, 3);

    // Asking for more than there is sells the last two and pays only those.
    EXPECT_EQ(HeroGrowth::SellItems(catalog, TypeItem::weapon, TypeItemDetail::White1, 5), 2);
    EXPECT_EQ(Coins(), 40 + 5 * 100);
    EXPECT_EQ(HeroGrowth::CountUnequipped(TypeItem::weapon, TypeItemDetail::White1), 0);
    EXPECT_TRUE(Bag().FindItemById(2)) << "the worn one is never sold";

    // Cleared so that the last check sees only events from the calls below, none of which may
    // raise one.
    quests.clear();
    for (int count : {1, 0, -4})
        EXPECT_EQ(HeroGrowth::SellItems(catalog, TypeItem::weapon, TypeItemDetail::White1, count), 0);
    EXPECT_EQ(HeroGrowth::SellItems(catalog, TypeItem::ring, TypeItemDetail::Green1, 1), 0) << "no such grade";
    EXPECT_EQ(Coins(), 540);
    EXPECT_TRUE(quests.empty());
}

TEST_F(HeroGrowthTest, ItemUpgradesChargeTheBandPriceUpToTheMaximumLevel) {
    SetBag({Item(0, 1, 1), Item(2, 1, 2, 3), Item(3, 1, 3, 7)});
    // 249 coins are one short of both upgrades: the first takes 100 and leaves 149, and the second
    // costs 100 + 50 = 150.
    SetCoins(100 + 150 - 1);
    // Level 1 is in no band: coinStart alone; level 2 adds 50.
    EXPECT_EQ(HeroGrowth::ItemUpgradeCost(catalog, 1), 100);
    ASSERT_EQ(HeroGrowth::UpgradeItem(catalog, 1), Outcome::done);
    EXPECT_EQ(Bag().FindItemById(1)->level, 2);
    EXPECT_EQ(Coins(), 149);
    EXPECT_EQ(HeroGrowth::ItemUpgradeCost(catalog, 1), 150);
    EXPECT_EQ(HeroGrowth::UpgradeItem(catalog, 1), Outcome::noCoins);
    EXPECT_EQ(Bag().FindItemById(1)->level, 2) << "a refused upgrade changes nothing";
    EXPECT_EQ(Coins(), 149);

    // A balance equal to the price is enough and ends at exactly 0.
    SetCoins(150);
    ASSERT_EQ(HeroGrowth::UpgradeItem(catalog, 1), Outcome::done);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Bag().FindItemById(1)->level, 3);

    // At the maximum, and past it in a hand-edited bag: no price, no change.
    SetCoins(10000);
    for (int id : {1, 2, 3}) {
        EXPECT_EQ(HeroGrowth::ItemUpgradeCost(catalog, id), -1) << id;
        EXPECT_EQ(HeroGrowth::UpgradeItem(catalog, id), Outcome::atMax) << id;
    }
    // The level past the maximum is left as it was, not pulled down to 3.
    EXPECT_EQ(Bag().FindItemById(3)->level, 7);
    EXPECT_EQ(HeroGrowth::UpgradeItem(catalog, 42), Outcome::refused);
    EXPECT_EQ(Coins(), 10000);
}

TEST_F(HeroGrowthTest, SkillUpgradesChargeTheSkillsFlatPriceUpToItsMaximum) {
    // Exactly enough for one level of each skill: 500 for index 1 leaves 300, too little for that
    // skill again but just right for index 0.
    SetCoins(800);
    EXPECT_EQ(HeroGrowth::SkillUpgradeCost(hero, 1), 500);
    ASSERT_EQ(HeroGrowth::UpgradeSkill(hero, 1), Outcome::done);
    EXPECT_EQ(Coins(), 300);
    EXPECT_EQ(HeroGrowth::UpgradeSkill(hero, 1), Outcome::noCoins);
    ASSERT_EQ(HeroGrowth::UpgradeSkill(hero, 0), Outcome::done);
    EXPECT_EQ(Coins(), 0);
    // Dropping the levels in memory first means the checks below can pass only if the file holds
    // them.
    hero.dataSkill2 = DataSkillInGame2();
    hero.LoadDataSkill2();
    EXPECT_EQ(hero.dataSkill2.listDataSkill[0].level, 2) << "saved at once";
    EXPECT_EQ(hero.dataSkill2.listDataSkill[1].level, 2);

    SetCoins(5000);
    // Goes from level 2 to 3 for the same 300 as the first level. It is the only paid call from
    // here on, hence 5000 - 300 = 4700 at the end.
    ASSERT_EQ(HeroGrowth::UpgradeSkill(hero, 0), Outcome::done);
    EXPECT_EQ(HeroGrowth::UpgradeSkill(hero, 0), Outcome::atMax);
    EXPECT_EQ(HeroGrowth::SkillUpgradeCost(hero, 0), -1);
    EXPECT_EQ(HeroGrowth::UpgradeSkill(hero, 2), Outcome::refused) << "no third skill";
    // Replaces the file while the hero still holds the old levels in memory. The results below
    // show that UpgradeSkill goes by the file.
    root.Put("private/DataSkillT.json", R"({"listDataSkill":[{"typeName":4,"maxLevel":3,"level":8}]})");
    EXPECT_EQ(HeroGrowth::UpgradeSkill(hero, 0), Outcome::atMax) << "past the maximum in a hand-edited file";
    EXPECT_EQ(HeroGrowth::UpgradeSkill(hero, 1), Outcome::refused) << "no saved level for the second skill";
    EXPECT_EQ(Coins(), 4700);
}

TEST_F(HeroGrowthTest, ANegativeBalanceInATamperedSavePaysForNothing) {
    SetBag({Item(0, 1, 1)});
    SetCoins(-500);
    EXPECT_EQ(HeroGrowth::UpgradeItem(catalog, 1), Outcome::noCoins);
    EXPECT_EQ(HeroGrowth::UpgradeSkill(hero, 0), Outcome::noCoins);
    EXPECT_EQ(Coins(), 0) << "a balance below zero is clamped when it is read";
    EXPECT_EQ(Bag().FindItemById(1)->level, 1);
}

// A trade writes two files. With the second one failing (a full disk; here
// a folder squatting on its temporary name), the next start finishes the
// trade from the journal: never paid without the goods, nor the reverse.
TEST_F(HeroGrowthTest, ATradeWhoseSecondFileFailsIsFinishedAtTheNextStart) {
    struct Case {
        const char* trade;
        const char* failing;
        std::function<void()> run;
        std::function<void()> check;
    };
    // Each run expects the full success result even though one of its files cannot be written at
    // that moment; the journal stands in for that file until the restart.
    const Case cases[] = {
        {"sale", "DataCoin.json", [&] { EXPECT_EQ(HeroGrowth::SellItems(catalog, TypeItem::weapon, TypeItemDetail::White1, 2), 2); },
         [&] {
             EXPECT_EQ(Coins(), 1000 + 200);
             EXPECT_EQ(Bag().listItem.size(), 1u);
         }},
        {"item upgrade", "DataItem.json", [&] { EXPECT_EQ(HeroGrowth::UpgradeItem(catalog, 1), Outcome::done); },
         [&] {
             EXPECT_EQ(Coins(), 1000 - 100);
             EXPECT_EQ(Bag().FindItemById(1)->level, 2);
         }},
        {"skill upgrade", "DataSkillT.json", [&] { EXPECT_EQ(HeroGrowth::UpgradeSkill(hero, 0), Outcome::done); },
         [&] {
             EXPECT_EQ(Coins(), 1000 - 300);
             hero.LoadDataSkill2();
             EXPECT_EQ(hero.dataSkill2.listDataSkill[0].level, 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trade);
        // Also removes backups and any journal of the case before, so each trade starts from the
        // packed defaults and the two files written next.
        std::filesystem::remove_all(root.path() / "private");
        SetBag({Item(0, 1, 1), Item(0, 1, 2), Item(0, 1, 3)});
        SetCoins(1000);
        hero.LoadDataSkill2();
        const std::filesystem::path squatter = root.path() / "private" / (std::string(c.failing) + ".tmp");
        // A folder under the temporary name keeps a file from being opened there, so the write of
        // this one save fails while the trade's other file goes through.
        std::filesystem::create_directories(squatter);
        c.run();
        // Must go before the restart, or finishing the trade would fail on the same name.
        std::filesystem::remove(squatter);
        { Storage restart(root / "private", root / "assets"); }
        // Constructing the second Storage over the same folders was the next start, so both files
        // must now agree.
        c.check();
        // With the journal gone, a later start has no old trade to apply again over newer saves.
        EXPECT_FALSE(root.Has(std::string("private/") + Storage::kGroupJournal));
    }
}

}  // namespace
}  // namespace gb
