/*
 * Checks how owned items get their ids, what an upgrade costs, and how the bag groups and sells
 * items. The first two tests work on plain records in memory. The BagTest ones write a save file,
 * add a DataItemBag to a scene object and read its counts and rows, or load the file again after a
 * sale. The save must be in place before the bag is created, because the bag has its counts by the
 * time OpenBag returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Config.h"
#include "data/DataItem.h"
#include "data/DataItem2.h"
#include "data/DataItemBag.h"
#include "data/Utils.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;
using G = TypeItemDetail;
using K = TypeItem;

TEST(InventoryIdsTest, NewItemsNumberOnFromTheLastRecord) {
    DataItem2 bag;
    // An empty list answers 1, and the first item added also gets id 1, not 2.
    EXPECT_EQ(bag.GetIdLast(), 1);
    bag.Add(K::ring, G::Green1);
    ASSERT_EQ(bag.listItem.size(), 1u);
    EXPECT_EQ(bag.listItem[0].id, 1);
    EXPECT_EQ(bag.listItem[0].level, 1);
    EXPECT_FALSE(bag.listItem[0].isEquip);

    // The ids leave a gap from 3 to 6. The next id is the last record's id plus one, 7 + 1 = 8, so
    // gaps are not filled.
    bag.listItem = {ItemInfo(K::weapon, G::White1, 1), ItemInfo(K::weapon, G::White1, 2),
                    ItemInfo(K::armor, G::Red1, 7)};
    bag.Add(K::shield, G::White2);
    EXPECT_EQ(bag.listItem.back().id, 8);
    EXPECT_EQ(bag.GetIdLast(), 8);
    EXPECT_EQ(bag.FindItemById(7)->typeItemDetail, G::Red1);
    EXPECT_EQ(bag.FindItemById(3), nullptr);
}

TEST(ItemCostTest, UpgradePriceComesFromTheFirstBandHoldingTheLevel) {
    BaseItemInfo item;
    item.coinStart = 100;
    // The price is coinStart plus the amount of the band holding the level: 0 at level 1, 200 at 2
    // and 10, 300 at 11, 400 at 30, 600 at 50. Level 51 lies past the table and costs the bare
    // 100.
    const std::pair<int, int> cases[] = {{1, 100}, {2, 300}, {10, 300}, {11, 400}, {30, 500}, {50, 700}, {51, 100}};
    for (auto [level, cost] : cases) EXPECT_EQ(item.GetCost(level), cost) << "level " << level;

    BaseItemInfo fromFile;
    ASSERT_TRUE(ParseJson(R"({"coinStart":40})", fromFile));
    EXPECT_EQ(fromFile.GetCost(15), 340) << "a record without a table gets the default one";
    // An empty table in the file replaces the default one, so no band matches and level 15 costs
    // coinStart alone instead of 40 + 300.
    ASSERT_TRUE(ParseJson(R"({"coinStart":40,"coinUpdate":[]})", fromFile));
    EXPECT_EQ(fromFile.GetCost(15), 40);
}

class BagTest : public ::testing::Test {
protected:
    // The packed save owns nothing, so a test sees just the items it passes to Own. The catalog
    // holds rings alone, which is enough because the weapon and crytal tests check counts and not
    // names.
    BagTest() {
        root.Put("assets/Data/DataItem.json", R"({"listItem":[]})");
        for (G grade : {G::White1, G::Green1}) {
            BaseItemInfo info;
            info.typeItemDetail = grade;
            info.nameItem = grade == G::White1 ? "Plain Ring" : "Sturdy Ring";
            info.icon = "itemRing";
            catalog.listRing.push_back(info);
        }
    }

    // Replaces the whole private save. A bag that is already open keeps its old counts until it
    // reads the file again.
    void Own(const std::string& items) { root.Put("private/DataItem.json", R"({"listItem":[)" + items + "]}"); }
    // Kind and grade are written as the numbers of their enums: kind 0 is weapon, 1 ring and 4
    // crytal; grade 1 is White1, 2 White2, 3 Green1 and 6 Violet2.
    static std::string Item(int kind, int grade, int id, bool equipped = false) {
        return R"({"typeItem":)" + std::to_string(kind) + R"(,"typeItemDetail":)" + std::to_string(grade) +
               R"(,"id":)" + std::to_string(id) + R"(,"isEquip":)" + (equipped ? "true" : "false") + "}";
    }
    // The scene object holds the component, so the returned pointer must not be deleted. The
    // catalog is attached after the component has already counted the items.
    DataItemBag* OpenBag() {
        bag = engine.scene().CreateObject("bag")->AddComponent<DataItemBag>();
        bag->dataItem = &catalog;
        return bag;
    }

    // The order matters: storage takes its paths from root, and members are destroyed in reverse,
    // so the engine and its bag go before the storage and the folder.
    TempFolder root;
    Storage storage{root / "private", root / "assets"};
    Engine engine;
    DataItem catalog;
    DataItemBag* bag = nullptr;
};

TEST_F(BagTest, RowsCountUnequippedItemsPerGradeInFirstOccurrenceOrder) {
    // For rings, ids 1 and 5 form the Green1 row and id 3 the White1 row. Id 4 is equipped and id
    // 2 is a weapon, so neither adds to a row.
    Own(Item(1, 3, 1) + "," + Item(0, 1, 2) + "," + Item(1, 1, 3) + "," + Item(1, 1, 4, true) + "," + Item(1, 3, 5));
    OpenBag();
    bag->typeItemCurrent = K::ring;
    bag->DoRefreshDataSource();
    EXPECT_EQ(bag->totalDataCount(), 2);
    const ItemData* first = bag->GetItemDataByIndex(0);
    const ItemData* second = bag->GetItemDataByIndex(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->type, G::Green1);
    EXPECT_EQ(first->count, 2);
    EXPECT_EQ(first->nameItem, "Sturdy Ring");
    EXPECT_EQ(first->mIcon, "itemRing");
    EXPECT_EQ(second->type, G::White1);
    EXPECT_EQ(second->count, 1) << "the equipped White1 ring is not for sale";
    EXPECT_EQ(bag->GetItemDataByIndex(2), nullptr);
    EXPECT_EQ(bag->GetItemDataByIndex(-1), nullptr);
    // Weapons are counted as well, although rings are the current kind.
    EXPECT_EQ(bag->listTypeWeapon.Count(G::White1), 1);
}

TEST_F(BagTest, SellingRemovesTheFirstUnequippedMatchesAndRefreshes) {
    // Ids 1, 3, 5, 6 and 7 can be sold as White1 weapons. Id 2 is equipped and id 4 has another
    // grade.
    Own(Item(0, 1, 1) + "," + Item(0, 1, 2, true) + "," + Item(0, 1, 3) + "," + Item(0, 2, 4) + "," +
        Item(0, 1, 5) + "," + Item(0, 1, 6) + "," + Item(0, 1, 7));
    OpenBag();
    int refreshed = 0;
    bag->refreshList = [&] { ++refreshed; };
    ASSERT_EQ(bag->listTypeWeapon.Count(G::White1), 5);

    // Selling two takes ids 1 and 3, the earliest matches. The remaining records keep their order
    // in the file.
    bag->RemoveItem(K::weapon, G::White1, 2);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(bag->listTypeWeapon.Count(G::White1), 3);
    DataItem2 saved;
    Utils::LoadGameData(Config::DATA_ITEM, saved);
    std::vector<int> ids;
    for (const ItemInfo& item : saved.listItem) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<int>{2, 4, 5, 6, 7}));

    // Asking for more than the three left removes those three and stops, leaving the equipped id 2
    // and the White2 id 4.
    bag->RemoveItem(K::weapon, G::White1, 10);
    Utils::LoadGameData(Config::DATA_ITEM, saved);
    ASSERT_EQ(saved.listItem.size(), 2u);
    EXPECT_TRUE(saved.listItem[0].isEquip);
    EXPECT_EQ(saved.listItem[1].typeItemDetail, G::White2);
}

TEST_F(BagTest, DisablingEmptiesTheCountsAndEnablingReadsTheFileAgain) {
    Own(Item(4, 6, 1));
    OpenBag();
    EXPECT_EQ(bag->listTypeCrytal.Count(G::Violet2), 1);
    bag->gameObject().SetActive(false);
    EXPECT_TRUE(bag->listTypeCrytal.empty());

    // The file changes while the bag is inactive, so a count of 2 can come only from reading it
    // again.
    Own(Item(4, 6, 1) + "," + Item(4, 6, 2));
    bag->gameObject().SetActive(true);
    EXPECT_EQ(bag->listTypeCrytal.Count(G::Violet2), 2);
}

}  // namespace
}  // namespace gb
