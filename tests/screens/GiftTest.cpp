// The seven-day gift: one unlock per check at least 24 hours after the last,
// never more however long away, none after day 7, and claims that pay once.
#include <gtest/gtest.h>

#include "core/Config.h"
#include "data/DataItem2.h"
#include "data/Utils.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Clock.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiText.h"
#include "screens/Gift.h"
#include "screens/RewardsFixture.h"

namespace gb {
namespace {

// The settings and the clock outlive the popup, so calling Open again stands for a new launch of
// the game: the stored day count, date and claim marks carry over while the Gift object is new.
struct GiftTest : ::testing::Test, test::RewardsWorld {
    // Points at the popup of the latest Open; the scene holds the object, and the next Open
    // destroys it, so references to its cards must not be kept across that call.
    Gift* gift = nullptr;
    // One entry per day. Day 3 grants two weapons, and day 7 grants 50 gems and one armor, which
    // is why it has two amounts.
    std::vector<std::vector<int>> amounts = {{500}, {20}, {2}, {1000}, {30}, {1}, {50, 1}};

    /// The popup of a new run, opened: cards with a button, a tick and a text per amount.
    Gift& Open() {
        if (gift) scene().DestroyImmediate(&gift->gameObject());
        // The popup is created inactive and switched on only after its cards are in place, so that
        // Gift finds them when it starts.
        GameObject* root = scene().CreateObject("gift", nullptr, false);
        gift = root->AddComponent<Gift>();
        for (size_t i = 0; i < amounts.size(); ++i) {
            GameObject* cardObject = UiCanvas::CreateElement(scene(), "card", root);
            auto* card = cardObject->AddComponent<GiftInfo>();
            card->countReward = amounts[i];
            card->btnRecieve = UiCanvas::CreateElement(scene(), "btn", cardObject)->AddComponent<UiButton>();
            card->imgTick = UiCanvas::CreateElement(scene(), "tick", cardObject);
            card->txtDay = UiCanvas::CreateElement(scene(), "day", cardObject)->AddComponent<UiText>();
            for (size_t k = 0; k < amounts[i].size(); ++k)
                card->txtCount.push_back(UiCanvas::CreateElement(scene(), "count", cardObject)->AddComponent<UiText>());
            gift->giftInfo.push_back(card);
        }
        root->SetActive(true);
        Step(1);
        return *gift;
    }
    GiftInfo& Card(int i) { return *gift->giftInfo[static_cast<size_t>(i)].Get(); }
    // One number per card: 0 can be claimed, 1 is claimed and 2 is still locked.
    std::vector<int> Statuses() {
        std::vector<int> s;
        for (auto& card : gift->giftInfo) s.push_back(card.Get()->status());
        return s;
    }
};

TEST_F(GiftTest, FirstOpeningUnlocksDayOneAndStartsTheCount) {
    Open();
    EXPECT_EQ(Statuses(), (std::vector<int>{0, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(settings.GetString(Config::DATA_DATE_TIME_GIFT), Clock::FormatDate(clock.Now()));
    EXPECT_TRUE(Card(0).btnRecieve.Get()->gameObject().activeSelf());
    EXPECT_FALSE(Card(1).btnRecieve.Get()->gameObject().activeSelf()) << "a locked day has no button";
    EXPECT_EQ(Card(0).txtDay.Get()->text(), "Day 1");
    EXPECT_FALSE(Card(5).txtCount[0].Get()->gameObject().activeSelf()) << "an amount of 1 shows no number";
    // The rule goes by amount, not by card: day 7 shows its 50 and hides its 1.
    EXPECT_TRUE(Card(6).txtCount[0].Get()->gameObject().activeSelf());
    EXPECT_FALSE(Card(6).txtCount[1].Get()->gameObject().activeSelf());
}

TEST_F(GiftTest, OneUnlockPerCheckCountedFromTheLastUnlock) {
    Open();
    Card(0).btnRecieve.Get()->Click();
    EXPECT_EQ(Statuses()[0], 1);

    Hours(30);
    Open();
    EXPECT_EQ(Statuses(), (std::vector<int>{1, 0, 2, 2, 2, 2, 2}));
    EXPECT_EQ(Gift::UnlockedDays(), 2);
    Hours(10);  // 40 hours after the first, 10 after the second unlock
    // A check that still counted from the first unlock would see 40 hours here and open day 3 too
    // early.
    Open();
    EXPECT_EQ(Gift::UnlockedDays(), 2);

    // Reopening in the same run does not check again.
    Hours(30);
    // By now 40 hours have passed since the second unlock, so a check would open day 3 if this
    // reactivation ran one.
    gift->gameObject().SetActive(false);
    gift->gameObject().SetActive(true);
    Step(1);
    EXPECT_EQ(Gift::UnlockedDays(), 2);

    // However long away, one day at a time.
    Hours(24 * 100);
    Open();
    EXPECT_EQ(Gift::UnlockedDays(), 3);
}

TEST_F(GiftTest, AfterTheSeventhDayTheCalendarStaysComplete) {
    Open();
    for (int day = 2; day <= 9; ++day) {
        Hours(25);
        Open();
        // Each launch comes 25 hours after the last and opens one day; from day 8 on the count
        // stays at 7.
        EXPECT_EQ(Gift::UnlockedDays(), std::min(day, 7));
    }
    EXPECT_EQ(settings.GetInt(Config::DATA_DATE_GIFT), 7);
    EXPECT_EQ(Statuses(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(GiftTest, EachDayPaysItsRewardOnceAndItemsGetConsecutiveIds) {
    // A stored count of 7 makes the whole calendar claimable at once, without moving the clock
    // through a week.
    settings.SetInt(Config::DATA_DATE_GIFT, 7);
    Open();
    const int coins = Coins(), gems = Gems();
    DataItem2 bag;
    Utils::LoadGameData(Config::DATA_ITEM, bag);
    // Read before any claim, because the ids of the granted items must follow on from this one.
    const int lastId = bag.GetIdLast();
    const size_t items = bag.listItem.size();

    for (int i = 0; i < 7; ++i) gift->OnClickBtnRecieve(i);
    EXPECT_EQ(Coins(), coins + 500 + 1000);
    EXPECT_EQ(Gems(), gems + 20 + 30 + 1 + 50);
    Utils::LoadGameData(Config::DATA_ITEM, bag);
    // The checks below index the new records, so the test stops here if any are missing.
    ASSERT_EQ(bag.listItem.size(), items + 3);
    // An amount of 2 becomes two separate weapon records with the ids lastId + 1 and lastId + 2,
    // not one record with a count.
    for (int k = 0; k < 2; ++k) {
        const ItemInfo& weapon = bag.listItem[items + k];
        EXPECT_EQ(weapon.typeItem, TypeItem::weapon);
        EXPECT_EQ(weapon.typeItemDetail, TypeItemDetail::Orange1);
        EXPECT_EQ(weapon.level, 1);
        EXPECT_FALSE(weapon.isEquip);
        EXPECT_EQ(weapon.id, lastId + 1 + k);
    }
    EXPECT_EQ(bag.listItem.back().typeItem, TypeItem::armor);
    EXPECT_EQ(bag.listItem.back().typeItemDetail, TypeItemDetail::Violet1);
    EXPECT_EQ(Statuses(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1}));

    // Claimed days pay nothing again.
    for (int i = 0; i < 7; ++i) gift->OnClickBtnRecieve(i);
    EXPECT_EQ(Coins(), coins + 1500);
    EXPECT_EQ(Gems(), gems + 101);
}

// Counters a file can bend are checked: a day count beyond the calendar
// unlocks nothing new, and any claim mark but 0 counts as claimed.
TEST_F(GiftTest, StoredCountersOutsideTheirRangeUnlockAndPayNothing) {
    for (int bad : {100, 0, -3}) {
        SCOPED_TRACE(bad);
        // Clears the date and marks left by the round before, so that only the bad count is
        // tested.
        settings.DeleteAll();
        settings.SetInt(Config::DATA_DATE_GIFT, bad);
        Open();
        EXPECT_EQ(Statuses(), (std::vector<int>{0, 2, 2, 2, 2, 2, 2}));
        EXPECT_EQ(settings.GetInt(Config::DATA_DATE_GIFT), 1);
    }
    settings.DeleteAll();
    settings.SetInt(Config::DATA_DATE_GIFT, 100);
    // The key ends in the zero-based day, so these two marks are for days 1 and 2. With the count
    // of 100 rejected, they alone bring the calendar to 2.
    settings.SetInt(std::string(Config::DATA_DAY_CLAME) + "0", 1);
    settings.SetInt(std::string(Config::DATA_DAY_CLAME) + "1", 1);
    Open();
    EXPECT_EQ(Gift::UnlockedDays(), 2) << "the calendar goes on from the last day claimed";

    for (int mark : {2, -1}) {
        settings.DeleteAll();
        settings.SetInt(std::string(Config::DATA_DAY_CLAME) + "0", mark);
        Open();
        const int coins = Coins();
        gift->OnClickBtnRecieve(0);
        EXPECT_EQ(Coins(), coins) << "mark " << mark;
        // The odd mark is also put right in the settings, so it reads as a plain 1 from then on.
        EXPECT_EQ(settings.GetInt(std::string(Config::DATA_DAY_CLAME) + "0"), 1);
    }
    settings.DeleteAll();
    // A mark stored as text instead of a number still counts as claimed.
    settings.SetString(std::string(Config::DATA_DAY_CLAME) + "0", "1");
    Open();
    EXPECT_EQ(Statuses()[0], 1);
}

// A stored date after now (a hand-edited file, a clock set back) counts
// from now: the next day unlocks a day later, not in the year 2110.
TEST_F(GiftTest, ADateAfterNowCountsFromNow) {
    settings.SetString(Config::DATA_DATE_TIME_GIFT, "2110##01##01 00*00*00");
    Open();
    // The date is replaced in the settings too, otherwise the next launch would meet the future
    // date again.
    EXPECT_EQ(settings.GetString(Config::DATA_DATE_TIME_GIFT), Clock::FormatDate(clock.Now()));
    Hours(25);
    Open();
    EXPECT_EQ(Gift::UnlockedDays(), 2);
}

TEST_F(GiftTest, ALockedDayPaysNothing) {
    Open();
    const int gems = Gems();
    // Index 1 is the locked second day, while 7 and -1 lie just outside the seven cards.
    gift->OnClickBtnRecieve(1);
    gift->OnClickBtnRecieve(7);
    gift->OnClickBtnRecieve(-1);
    EXPECT_EQ(Gems(), gems);
    // A refused click must leave no claim mark, or the day could not be collected once it opens.
    EXPECT_FALSE(Gift::IsClaimed(1));
}

}  // namespace
}  // namespace gb
