// The shop's packs bought through the local store, and the gems-for-coins
// packages on their 7-hour cycle.
#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/OverridableBehaviour.h"
#include "core/UpdateManager.h"
#include "data/DataCoin.h"
#include "data/Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LocalStoreService.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiText.h"
#include "screens/GetCoinInfo.h"
#include "screens/IapKey.h"
#include "screens/Quest.h"
#include "screens/RewardsFixture.h"
#include "screens/Shop.h"
#include "screens/ShopCoinItem.h"
#include "screens/UseGemBuyCoin.h"

namespace gb {
namespace {

// Pins the catalog entry by entry: a purchase is looked up in the store by its key, and Value is
// the amount credited. Price holds the bare number; the row shows it with the currency added.
TEST(IapKeyTest, SixteenConsumablesWithTheirIdentifiersAmountsAndPrices) {
    const struct {
        ShopItemType type;
        int index;
        const char* key;
        int value;
        const char* price;
    } table[] = {
        {ShopItemType::Coin, 0, "com.corvid.packcoin2", 7500, "0.99"},
        {ShopItemType::Coin, 1, "com.corvid.packcoin3", 10000, "1.99"},
        {ShopItemType::Coin, 2, "com.corvid.packcoin4", 30000, "4.99"},
        {ShopItemType::Coin, 3, "com.corvid.packcoin5", 65000, "9.99"},
        {ShopItemType::Coin, 4, "com.corvid.packcoin6", 95000, "11.99"},
        {ShopItemType::Coin, 5, "com.corvid.packcoin7", 140000, "19.99"},
        {ShopItemType::Coin, 6, "com.corvid.packcoin8", 300000, "39.99"},
        {ShopItemType::Coin, 7, "com.corvid.packcoin9", 550000, "49.99"},
        {ShopItemType::Gem, 0, "com.corvid.packgem1", 80, "0.99"},
        {ShopItemType::Gem, 1, "com.corvid.packgem2", 500, "2.99"},
        {ShopItemType::Gem, 2, "com.corvid.packgem3", 1200, "4.99"},
        {ShopItemType::Gem, 3, "com.corvid.packgem4", 2500, "9.99"},
        {ShopItemType::Gem, 4, "com.corvid.packgem5", 4000, "11.99"},
        {ShopItemType::Gem, 5, "com.corvid.packgem6", 6500, "19.99"},
        {ShopItemType::Gem, 6, "com.corvid.packgem7", 14000, "49.99"},
        {ShopItemType::Gem, 7, "com.corvid.packgem8", 35500, "99.99"},
    };
    EXPECT_EQ(IapKey::Coins().size(), 8u);
    EXPECT_EQ(IapKey::Gems().size(), 8u);
    for (const auto& row : table) {
        const IapInfor* e = IapKey::Find(row.type, row.index);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Key, row.key);
        EXPECT_EQ(e->Value, row.value);
        EXPECT_EQ(e->Price, row.price);
    }
    // Valid positions are 0 to 7, and one on either side gives null rather than the nearest pack.
    EXPECT_EQ(IapKey::Find(ShopItemType::Gem, 8), nullptr);
    EXPECT_EQ(IapKey::Find(ShopItemType::Coin, -1), nullptr);
}

// A reward world with a local store that knows the whole catalog. The world is a base class, so
// its scene exists before the store member is created in it. Packs are registered up front because
// an unregistered key fails as unknownProduct.
struct ShopTest : ::testing::Test, test::RewardsWorld {
    LocalStoreService* store = LocalStoreService::Create(scene());

    ShopTest() {
        for (const auto* list : {&IapKey::Coins(), &IapKey::Gems()})
            for (const IapInfor& pack : *list) store->RegisterProduct({pack.Key, std::to_string(pack.Value), pack.Price});
    }

    // Builds one shop row. The object stays inactive while its fields are filled, so the component
    // first becomes active with its type, id and widgets in place; the frame stepped afterwards
    // lets it start.
    ShopCoinItem& Row(ShopItemType type, int id) {
        GameObject* row = UiCanvas::CreateElement(scene(), "row", nullptr);
        row->SetActive(false);
        auto* item = row->AddComponent<ShopCoinItem>();
        item->ItemType = type;
        item->id = id;
        item->btnBuy = UiCanvas::CreateElement(scene(), "buy", row)->AddComponent<UiButton>();
        item->txtValue = UiCanvas::CreateElement(scene(), "value", row)->AddComponent<UiText>();
        item->txtMoney = UiCanvas::CreateElement(scene(), "money", row)->AddComponent<UiText>();
        row->SetActive(true);
        Step(1);
        return *item;
    }
};

TEST_F(ShopTest, TheLastGemPackCredits35500AndReadsItsPrice) {
    // With a preset answer the store settles the purchase inside the click, so the balances can be
    // compared with no dialog or frame in between.
    store->answer = LocalStoreService::Answer::approve;
    ShopCoinItem& row = Row(ShopItemType::Gem, 7);
    EXPECT_EQ(row.txtValue.Get()->text(), "35500");
    EXPECT_EQ(row.txtMoney.Get()->text(), "99.99 USD");
    const int gems = Gems(), coins = Coins();
    row.btnBuy.Get()->Click();
    EXPECT_EQ(Gems(), gems + 35500);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(ShopTest, ADeclinedOrFailedPurchaseCreditsNothing) {
    for (auto answer : {LocalStoreService::Answer::decline, LocalStoreService::Answer::error}) {
        store->answer = answer;
        const int gems = Gems(), coins = Coins();
        Row(ShopItemType::Gem, 1).btnBuy.Get()->Click();
        Row(ShopItemType::Coin, 3).btnBuy.Get()->Click();
        EXPECT_EQ(Gems(), gems);
        EXPECT_EQ(Coins(), coins);
    }
    // A product the store does not know fails too.
    store->answer = LocalStoreService::Answer::approve;
    bool failed = false;
    // The failure callback must run before BuyConsumable returns, as the flag is read straight
    // afterwards.
    store->BuyConsumable("com.corvid.packgem99", [] { FAIL(); }, [&](StoreFailure f) {
        failed = f == StoreFailure::unknownProduct;
    });
    EXPECT_TRUE(failed);
}

TEST_F(ShopTest, TheDialogAsksAndBuyOrCancelAnswers) {
    // No answer is preset, so the click opens the dialog and leaves the purchase pending until it
    // is confirmed or cancelled.
    ShopCoinItem& row = Row(ShopItemType::Coin, 0);
    const int coins = Coins();
    row.btnBuy.Get()->Click();
    ASSERT_TRUE(store->dialog()->activeSelf());
    EXPECT_TRUE(store->IsBusy());
    EXPECT_EQ(Coins(), coins) << "nothing is credited before the answer";
    row.btnBuy.Get()->Click();  // a second purchase while one is open fails, crediting nothing
    store->CancelPurchase();
    EXPECT_FALSE(store->dialog()->activeSelf());
    EXPECT_EQ(Coins(), coins);

    // Neither the cancelled purchase nor the refused second press may leave the store busy, and
    // the confirmation credits exactly one pack.
    row.btnBuy.Get()->Click();
    store->ConfirmPurchase();
    EXPECT_EQ(Coins(), coins + 7500);
    store->ConfirmPurchase();  // no purchase open: nothing more
    EXPECT_EQ(Coins(), coins + 7500);
}

// Holds the gems-for-coins popup with its three packages. Destroying the scene and calling Open
// again stands for a new launch: the objects are gone, while settings, balances and clock carry
// over. The update manager goes with the scene, so a test makes a new one before reopening.
struct GemsForCoinsTest : ::testing::Test, test::RewardsWorld {
    UpdateManager* updates = Make<UpdateManager>("updates");
    UseGemBuyCoin* popup = nullptr;
    Shop* shop = nullptr;
    // Coins given, then gems asked. A list with one number is free: package 0 gives 200 coins for
    // nothing, package 2 gives 5000 for 45 gems.
    std::vector<std::vector<int>> values = {{200}, {2000, 20}, {5000, 45}};

    // The root stays inactive until popup and packages are linked both ways, so none of them
    // becomes active half wired. The shop starts hidden so that a test can see a press open it.
    UseGemBuyCoin& Open() {
        GameObject* root = UiCanvas::CreateElement(scene(), "useGem", nullptr);
        root->SetActive(false);
        popup = root->AddComponent<UseGemBuyCoin>();
        popup->txtTime = UiCanvas::CreateElement(scene(), "time", root)->AddComponent<UiText>();
        shop = Make<Shop>("shop", false);
        popup->shop = shop;
        for (int i = 0; i < 3; ++i) {
            GameObject* p = UiCanvas::CreateElement(scene(), "package", root);
            auto* info = p->AddComponent<GetCoinInfo>();
            info->value = values[static_cast<size_t>(i)];
            info->owner = popup;
            info->btnClame = UiCanvas::CreateElement(scene(), "btn", p)->AddComponent<UiButton>();
            popup->getCoinInfo[static_cast<size_t>(i)] = info;
        }
        root->SetActive(true);
        Step(1);
        return *popup;
    }
    UiButton& Button(int i) { return *popup->getCoinInfo[static_cast<size_t>(i)].Get()->btnClame.Get(); }
    void SetGems(int gems) { Utils::SaveData(Config::DATA_COIN, DataCoin(Coins(), gems)); }
    void Frames(double seconds) { Step(static_cast<int>(seconds * 60.0)); }
};

TEST_F(GemsForCoinsTest, TheCycleCountsFromTheFirstPackageTaken) {
    SetGems(100);
    Open();
    EXPECT_EQ(popup->txtTime.Get()->text(), Config::NAME_TITLE_USE_GEM);
    const int coins = Coins();
    Button(0).Click();
    EXPECT_EQ(Coins(), coins + 200);
    EXPECT_FALSE(Button(0).interactable);
    // Moves the clock alone. The second package, taken 2 hours into the cycle, must not start it
    // afresh.
    Hours(2);
    Button(2).Click();
    EXPECT_EQ(Coins(), coins + 200 + 5000);
    EXPECT_EQ(Gems(), 100 - 45);
    EXPECT_TRUE(popup->isClamed);
    // After 2 of the 7 hours 18000 seconds remain; half a second of frames leaves 17999.5, and the
    // fraction is dropped.
    Frames(0.5);
    EXPECT_EQ(popup->txtTime.Get()->text(), "04:59:59") << "7 hours from the first package, 2 hours on";

    // 2 + 4.9 hours is still short of 7, so both taken packages stay locked. The last 0.1 frees
    // them together, though package 2 was taken only 5 hours before.
    Hours(4.9);
    Frames(0.5);
    EXPECT_FALSE(Button(0).interactable);
    EXPECT_FALSE(Button(2).interactable);
    Hours(0.1);  // 7 hours after the first package
    Frames(0.5);
    EXPECT_TRUE(Button(0).interactable);
    EXPECT_TRUE(Button(1).interactable);
    EXPECT_TRUE(Button(2).interactable);
    EXPECT_FALSE(popup->isClamed);
    EXPECT_EQ(popup->txtTime.Get()->text(), Config::NAME_TITLE_USE_GEM);
}

TEST_F(GemsForCoinsTest, ACycleContinuesAcrossLaunchesAndEndsAtAStartAfterItsHours) {
    SetGems(100);
    Open();
    Button(1).Click();
    scene().DestroyAll();
    updates = Make<UpdateManager>("updates");
    Hours(3);
    Open();
    EXPECT_FALSE(Button(1).interactable);
    EXPECT_TRUE(Button(0).interactable);
    // 7 hours less the 3 that passed is 4 hours, 14400 seconds, which has to come from the clock
    // because no frames ran in between.
    EXPECT_NEAR(popup->timer, 4 * 3600.0f, 2.0f);

    scene().DestroyAll();
    updates = Make<UpdateManager>("updates");
    // 3 + 4 makes the full 7 hours while no popup existed, so the end must be noticed on starting,
    // not by a running countdown.
    Hours(4);
    Open();
    EXPECT_TRUE(Button(1).interactable);
    EXPECT_FALSE(popup->isClamed);
}

// A clock set back behind the cycle's start does not stretch the wait: it
// lasts at most one cycle from the start that finds it so.
TEST_F(GemsForCoinsTest, AClockSetBackNeverMakesTheWaitLongerThanItsCycle) {
    for (double back : {3.0, 24.0}) {
        SCOPED_TRACE(back);
        // Removes the previous round's cycle, so this one starts with the package free to take.
        settings.DeleteAll();
        SetGems(100);
        Open();
        Button(0).Click();
        scene().DestroyAll();
        updates = Make<UpdateManager>("updates");
        // Counted plainly from the stored start, 3 hours back would leave 10 hours to wait and 24
        // back would leave 31. The wait is held to 7, which reads 06:59:59 after half a second.
        Hours(-back);
        Open();
        EXPECT_FALSE(Button(0).interactable);
        EXPECT_LE(popup->timer, 7 * 3600.0f);
        Frames(0.5);
        EXPECT_EQ(popup->txtTime.Get()->text(), "06:59:59");
        Hours(7);
        Frames(0.5);
        EXPECT_TRUE(Button(0).interactable) << "seven hours later the package is back";
        scene().DestroyAll();
        updates = Make<UpdateManager>("updates");
    }
}

TEST_F(GemsForCoinsTest, TooFewGemsOpenTheShopKeepThePackageAndStillCountTheDailyQuest) {
    Quest* quest = Make<Quest>("quest", false);
    // Registered before the press, or the post would go unheard; the quest object itself can stay
    // inactive.
    quest->RegisterQuest();
    // One gem below package 1's price of 20.
    SetGems(19);
    Open();
    const int coins = Coins();
    Button(1).Click();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Gems(), 19);
    EXPECT_TRUE(Button(1).interactable);
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(shop->currentTab, 0);
    EXPECT_EQ(quest->dataAchievement.GetAchievement(TypeQuest::Buy2Coin)->currentValue, 1);
    EXPECT_FALSE(UseGemBuyCoin::IsTaken(1));
}

TEST(UseGemBuyCoinTest, CountdownReadsHoursMinutesAndSecondsInTwoDigits) {
    // 3909 is 1 * 3600 + 5 * 60 + 9. Fractions are cut, not rounded, so 59.5 reads 59 and does not
    // turn into 60 seconds.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{3909.0f, "01:05:09"}, {3909.9f, "01:05:09"}, {0.0f, "00:00:00"}, {7 * 3600.0f, "07:00:00"},
                 {59.5f, "00:00:59"}};
    for (const auto& c : cases) {
        char text[16];
        UseGemBuyCoin::FormatCountdown(c.seconds, text);
        EXPECT_STREQ(text, c.text);
    }
}

}  // namespace
}  // namespace gb
