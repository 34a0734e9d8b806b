/*
 * Throws coins and items from the object pool into a level world, steps game time and checks what
 * taking them, or leaving them, does to the saved coins and items, the floating labels and the
 * pooled objects. The first fixture throws single pickups; the second builds on it and lets
 * enemies throw theirs through the level runner. Most checks compare with a count read beforehand,
 * because saves and earlier pickups may already hold something.
 */
#include <vector>

#include "core/Config.h"
#include "platform/physics/Body.h"
#include "data/DataItem2.h"
#include "data/Utils.h"
#include "level/LevelRunnerWorld.h"
#include "world/FloatingText.h"

namespace gb::level_test {
namespace {

class PickupTest : public LevelRunnerWorld {
protected:
    // Spawns a pickup at the origin and throws it at once, which starts the waiting time before it
    // can be taken. A taken pickup is deactivated, not deleted, so tests go on using the returned
    // pointer.
    CoinInGame* Throw(const char* templateName, int value, TypeItem type = TypeItem::weapon,
                      TypeItemDetail detail = TypeItemDetail::None, const std::string& icon = "") {
        GameObject* object = ObjectPool::Get().Spawn(ObjectTemplate::Find(templateName), {0.0f, 0.0f, 0.0f});
        auto* pickup = object->GetComponent<CoinInGame>();
        pickup->ThrowCoin(value, type, detail, icon);
        return pickup;
    }
    /// The texts of the "+N" labels showing now.
    std::vector<std::string> Labels() {
        // Finished labels stay in the scene as inactive pooled objects, so they are filtered out
        // by their active state.
        std::vector<std::string> out;
        for (const Behaviour* b : scene().behaviours())
            if (auto* t = dynamic_cast<const FloatingText*>(b); t && t->gameObject().activeInHierarchy())
                out.push_back(t->text);
        return out;
    }
    static std::vector<ItemInfo> SavedItems() {
        DataItem2 items;
        Utils::LoadGameData(Config::DATA_ITEM, items);
        return items.listItem;
    }
};

TEST_F(PickupTest, ACoinCanBeTakenOnlyFromOneSecondAfterTheThrowAndOnlyOnce) {
    const int before = DataControl::GetDataCoin(true);
    CoinInGame* coin = Throw(PickupTemplates::kCoin, 2);
    // Just short of the one-second wait: this attempt must change nothing and leave the coin lying
    // there. The next step brings the total to 1.1 seconds, and the same call succeeds.
    StepSeconds(0.9f);
    coin->GetCoin();
    EXPECT_EQ(DataControl::GetDataCoin(true), before);
    EXPECT_TRUE(coin->gameObject().activeSelf());

    StepSeconds(0.2f);
    coin->GetCoin();
    EXPECT_EQ(DataControl::GetDataCoin(true), before + 2);  // saved at once
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+2"}));
    coin->GetCoin();
    EXPECT_EQ(DataControl::GetDataCoin(true), before + 2);

    StepSeconds(1.0f);  // the label has risen and gone back to the pool
    EXPECT_TRUE(Labels().empty());
}

TEST_F(PickupTest, AnUntakenPickupReturnsToThePoolAfterItsTime) {
    CoinInGame* coin = Throw(PickupTemplates::kCoin, 1);
    // The two steps bracket the lifetime: still there at 5.9 seconds, gone at 6.1.
    StepSeconds(5.9f);
    EXPECT_TRUE(coin->gameObject().activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(coin->gameObject().activeSelf());
}

TEST_F(PickupTest, ATakenItemIsSavedListedOnTheWinPopupAndShowsPlusZero) {
    std::vector<std::pair<TypeItem, TypeItemDetail>> listed;
    // This static hook is how a taken item reaches the win popup; here it only records what it is
    // given.
    ItemInGame::addItemToWin = [&listed](TypeItem t, TypeItemDetail d) { listed.emplace_back(t, d); };
    const size_t owned = SavedItems().size();
    CoinInGame* item = Throw(PickupTemplates::kItem, 0, TypeItem::ring, TypeItemDetail::Green1, "itemRing");
    StepSeconds(1.1f);
    item->GetCoin();
    const std::vector<ItemInfo> items = SavedItems();
    // A fatal check, because back() below needs a list that is not empty.
    ASSERT_EQ(items.size(), owned + 1);
    EXPECT_EQ(items.back().typeItem, TypeItem::ring);
    EXPECT_EQ(items.back().typeItemDetail, TypeItemDetail::Green1);
    EXPECT_EQ(listed.size(), 1u);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"+0"}));
}

TEST_F(PickupTest, AnItemLandsOnceBobsOverItsGlowAndTakesTheGlowAlongWhenItGoes) {
    // The cast is unchecked: the component found on the item template must really be an
    // ItemInGame.
    auto* item = static_cast<ItemInGame*>(Throw(PickupTemplates::kItem, 0, TypeItem::armor, TypeItemDetail::White1,
                                                "itemArmor"));
    // Stepping also ends at the limit of 180, so the assertion after it tells a landing from a
    // timeout.
    world.StepUntil([item] { return item->isMove; }, 180);
    ASSERT_TRUE(item->isMove);
    // Once landed the body is kinematic, so physics no longer pulls it down and the bob alone sets
    // its height.
    EXPECT_TRUE(item->rib->isKinematic());
    ASSERT_TRUE(item->effectClone);
    GameObject* glow = item->effectClone.Get();
    EXPECT_FLOAT_EQ(glow->transform().position().y, ItemInGame::kGlowY);
    EXPECT_EQ(Active(PickupTemplates::kGlow), 1u);
    const float landed = item->transform().position().y;
    float top = landed;
    // Long enough to pass the highest point and start down again, which the two checks after the
    // loop rely on.
    for (int i = 0; i < 70; ++i) {
        Step(1);
        top = std::max(top, item->transform().position().y);
    }
    EXPECT_NEAR(top, landed + item->offsetY, 0.1f);  // one frame of the bob ran before `landed`
    EXPECT_LT(item->transform().position().y, top);  // and it turns back

    item->GetCoin();
    EXPECT_FALSE(item->isMove);
    EXPECT_EQ(Active(PickupTemplates::kGlow), 0u);
}

// A beaten enemy of type enemy11 throws its coins and rolls one drop.
class DropTest : public PickupTest {
protected:
    EnemyControl* Enemy() {
        GameObject* object = ObjectPool::Get().Spawn(ObjectTemplate::Find("enemy11"), {0.0f, 0.0f, 0.0f});
        auto* enemy = object->GetComponent<EnemyControl>();
        enemy->Init(1, EnemyType::enemy11);
        return enemy;
    }
};

TEST_F(DropTest, CoinsFollowTheDrawAndTheDropFollowsItsRatio) {
    struct Case {
        const char* drops;
        int itemsPer20;  // items dropped by 20 enemies
    };
    // A ratio of 100 makes the drop certain, so the counts are exact although drops are rolled.
    const Case cases[] = {
        {R"([{"typeItem":0,"ratioDrop":100,"itemDetail":1}])", 20},
        {"[]", 0},
        {R"([{"typeItem":0,"ratioDrop":100,"itemDetail":99}])", 0},  // the catalog has no such grade
    };
    for (const Case& c : cases) {
        UseLevel(Level(Wave(Turn(4)), c.drops));
        // The item count at the end of each case is absolute, so the 20 items of the first case
        // must be gone before the second expects none.
        runner->CleanMap();
        runner->ReStartMap(HeroType::Tempest);
        int coinsWorth = 0;
        for (int i = 0; i < 20; ++i) {
            EnemyControl* enemy = Enemy();
            // Number of coins times the value of each: three coins worth 1 give 3, and the active
            // coins must then rise by three.
            const int worth = enemy->coinDrop * enemy->valueCoin;
            EXPECT_TRUE(worth == 3 || worth == 4) << worth;
            coinsWorth += worth;
            // Coins of earlier enemies are still lying there, so only the increase belongs to this
            // one.
            const size_t coinsBefore = Active(PickupTemplates::kCoin);
            runner->ThrowCoinInMap(*enemy);
            EXPECT_EQ(Active(PickupTemplates::kCoin) - coinsBefore, static_cast<size_t>(enemy->coinDrop));
            ObjectPool::Get().Recycle(&enemy->gameObject());
        }
        // No time is stepped inside the loop, so no item has expired and all drops of the 20
        // enemies are still active.
        EXPECT_EQ(Active(PickupTemplates::kItem), static_cast<size_t>(c.itemsPer20)) << c.drops;
    }
}

}  // namespace
}  // namespace gb::level_test
