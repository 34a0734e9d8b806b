// Quest progress, claims and the daily reset, on the shipped quest file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "data/Utils.h"
#include "platform/system/Clock.h"
#include "screens/Quest.h"
#include "screens/RewardsFixture.h"

namespace gb {
namespace {

// Joins the test base to a RewardsWorld, which supplies the settings, save folder, clock and the
// Post and Claim events. Tests call Start first, then compare the quest in memory (Find) with the
// one on disk (Saved).
struct QuestTest : ::testing::Test, test::RewardsWorld {
    // Null until the first Start and replaced by each later one, so a reference taken from Find
    // must not be used after another Start.
    Quest* quest = nullptr;

    /// A start of the game: the home page registers the quests.
    Quest& Start() {
        // The old object goes before the new one is made, so two quest books are never alive
        // together. Progress seen after a second Start has therefore come from the saved file and
        // not from memory.
        if (quest) scene().DestroyImmediate(&quest->gameObject());
        quest = Make<Quest>("quest", false);
        quest->RegisterQuest();
        return *quest;
    }
    // Dereferences the lookup directly, so it needs a Start before it and a type the book holds.
    // The reference is to the live entry and follows later posts and claims.
    Achievement& Find(TypeQuest type) { return *quest->dataAchievement.GetAchievement(type); }
    /// The quest as saved on disk.
    Achievement Saved(TypeQuest type) {
        // Reads the file afresh on each call and returns a copy, because the loaded book ends with
        // this function.
        DataAchievement data;
        Utils::LoadGameData(Config::DATA_QUEST, data);
        return *data.GetAchievement(type);
    }
};

TEST_F(QuestTest, ShippedQuestsCountEveryPostedTypeWithDailyOnesFirst) {
    Start();
    const DataAchievement& data = quest->dataAchievement;
    for (TypeQuest type : {TypeQuest::CompleteStage, TypeQuest::GetHero3Star, TypeQuest::UpgradeItemMax,
                           TypeQuest::UpgradeSkillMax, TypeQuest::SellItem, TypeQuest::Win2Play,
                           TypeQuest::Sell5ItemDaily, TypeQuest::Buy2Coin, TypeQuest::CompleteDailyQuest,
                           TypeQuest::GetHero4Star, TypeQuest::GetHero5Star, TypeQuest::HeroLevelUp}) {
        SCOPED_TRACE(static_cast<int>(type));
        const Achievement* a = quest->dataAchievement.GetAchievement(type);
        // An ASSERT is needed here, since the lines below dereference the pointer.
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->achievementLevel.empty());
        const bool daily = type == TypeQuest::Win2Play || type == TypeQuest::Sell5ItemDaily ||
                           type == TypeQuest::Buy2Coin || type == TypeQuest::CompleteDailyQuest;
        EXPECT_EQ(a->achievementType, daily ? AchievementType::Daily : AchievementType::System);
        // A target of 0 lets these quests be met by posting the value 0, as the exact-target test
        // does with UpgradeSkillMax.
        if (type == TypeQuest::UpgradeItemMax || type == TypeQuest::UpgradeSkillMax) {
            EXPECT_EQ(a->GetLevel(), 0);
        }
        for (const AchievementLevel& l : a->achievementLevel) EXPECT_GT(l.valueReward, 0);
    }
    EXPECT_EQ(quest->listAchievement.size(), 4u) << "the daily tab is shown first";
    // Twelve types are looped over above, so a total of twelve also shows that the book holds no
    // quest beyond them.
    EXPECT_EQ(data.listAchievement.size(), 12u);
}

TEST_F(QuestTest, WinningTwiceLightsWin2PlayAndTheClaimPaysCoinsAndCountsTheDailyClaim) {
    Start();
    const int coins = Coins();
    Post(TypeQuest::Win2Play, 1);
    EXPECT_FALSE(Find(TypeQuest::Win2Play).isReward);
    Post(TypeQuest::Win2Play, 1);
    // Reading from disk shows that the post itself saved the lit reward, with no claim or restart
    // needed.
    EXPECT_TRUE(Saved(TypeQuest::Win2Play).isReward);

    Claim(TypeQuest::Win2Play);
    EXPECT_EQ(Coins(), coins + 300);
    const Achievement win = Saved(TypeQuest::Win2Play);
    EXPECT_TRUE(win.isCompleted);
    EXPECT_FALSE(win.isReward);
    // Claiming a daily quest counts as one step of CompleteDailyQuest, so a single claim moves two
    // quests.
    EXPECT_EQ(Saved(TypeQuest::CompleteDailyQuest).currentValue, 1);

    // A second claim of the same quest (a repeated event) pays nothing.
    Claim(TypeQuest::Win2Play);
    EXPECT_EQ(Coins(), coins + 300);
    EXPECT_EQ(Saved(TypeQuest::CompleteDailyQuest).currentValue, 1);
}

TEST_F(QuestTest, SellingSevenAtOnceMeetsTheDailyFiveAndTheSurplusIsNotCarriedOver) {
    Start();
    Post(TypeQuest::Sell5ItemDaily, 7);
    EXPECT_TRUE(Find(TypeQuest::Sell5ItemDaily).isReward);
    const int gems = Gems();
    Claim(TypeQuest::Sell5ItemDaily);
    EXPECT_EQ(Gems(), gems + 2);
    EXPECT_TRUE(Find(TypeQuest::Sell5ItemDaily).isCompleted);

    // The next day starts from nothing: the two sold beyond five are gone.
    Hours(24.5);
    Start();
    const Achievement& sell = Find(TypeQuest::Sell5ItemDaily);
    EXPECT_EQ(sell.currentValue, 0);
    EXPECT_FALSE(sell.isCompleted);
    EXPECT_FALSE(sell.isReward);
    // Four is chosen to expose a carried surplus: 2 left over + 4 would make 6 and meet the target
    // of 5, while 4 from zero falls short.
    Post(TypeQuest::Sell5ItemDaily, 4);
    EXPECT_FALSE(Find(TypeQuest::Sell5ItemDaily).isReward);
}

TEST_F(QuestTest, TheDailyResetComesAtTheFirstStartAtLeast24HoursAfterTheLast) {
    Start();
    const std::string firstReset = settings.GetString(Config::DATA_DATE_TIME_QUEST);
    EXPECT_EQ(firstReset, Clock::FormatDate(clock.Now()));
    Post(TypeQuest::Win2Play, 1);
    Post(TypeQuest::CompleteStage, 1);

    Hours(23);
    Start();
    EXPECT_EQ(Find(TypeQuest::Win2Play).currentValue, 1) << "23 hours keep the day's progress";
    // A start that does not reset must leave the date alone. If every start moved it, a player who
    // came back daily within 24 hours would never get a reset.
    EXPECT_EQ(settings.GetString(Config::DATA_DATE_TIME_QUEST), firstReset);

    Hours(2);  // 25 hours after the reset
    Start();
    EXPECT_EQ(Find(TypeQuest::Win2Play).currentValue, 0);
    EXPECT_EQ(Saved(TypeQuest::Win2Play).currentValue, 0);
    EXPECT_TRUE(Find(TypeQuest::CompleteStage).isReward) << "permanent quests are not reset";
    EXPECT_EQ(settings.GetString(Config::DATA_DATE_TIME_QUEST), Clock::FormatDate(clock.Now()))
        << "the next 24 hours count from this reset";

    // This start comes 48 hours after the first reset but only 23 after the second, so the
    // progress survives only if the newer date is the one measured from.
    Hours(23);
    Post(TypeQuest::Win2Play, 1);
    Start();
    EXPECT_EQ(Find(TypeQuest::Win2Play).currentValue, 1);
}

TEST_F(QuestTest, TargetQuestsNeedTheExactValueAndMoveOnAfterTheClaim) {
    Start();
    // Winning stage 2 while the target is stage 1 does not count.
    Post(TypeQuest::CompleteStage, 2);
    EXPECT_FALSE(Find(TypeQuest::CompleteStage).isReward);
    Post(TypeQuest::CompleteStage, 1);
    EXPECT_TRUE(Find(TypeQuest::CompleteStage).isReward);

    const int gems = Gems();
    Claim(TypeQuest::CompleteStage);
    EXPECT_EQ(Gems(), gems + 10);
    const Achievement stage = Saved(TypeQuest::CompleteStage);
    // currentLevel is an index from zero, so 1 means the second target is now the current one.
    EXPECT_EQ(stage.currentLevel, 1);
    EXPECT_TRUE(stage.isReward) << "stage 2, won while stage 1 waited, lights in its turn";
    EXPECT_FALSE(stage.isCompleted);
    EXPECT_EQ(quest->currentTab, 1) << "a permanent claim shows the permanent tab";

    // The maximum-upgrade quests are met by the value 0 and finish at once.
    Post(TypeQuest::UpgradeSkillMax, 0);
    Claim(TypeQuest::UpgradeSkillMax);
    EXPECT_TRUE(Saved(TypeQuest::UpgradeSkillMax).isCompleted);
    // Gems were read before the stage claim, so its 10 are still in the sum and the skill claim
    // adds 30.
    EXPECT_EQ(Gems(), gems + 10 + 30);
}

// Targets met while an earlier one waits for its claim are kept: each lights
// when the claims reach it, and is paid once.
TEST_F(QuestTest, TargetsMetWhileTheirTurnWaitsLightWhenItComes) {
    // The targets in play are 5, 10, 20 and 30. Posting 2 to 21 one by one hits the first three
    // exactly, as these quests require, and stops short of the last.
    Start();
    // The hero climbs past 10 and 20 before the level-5 target is claimed.
    for (int level = 2; level <= 21; ++level) Post(TypeQuest::HeroLevelUp, level);
    EXPECT_TRUE(Find(TypeQuest::HeroLevelUp).isReward);
    const int gems = Gems();
    Claim(TypeQuest::HeroLevelUp);
    EXPECT_EQ(Saved(TypeQuest::HeroLevelUp).currentLevel, 1);
    EXPECT_TRUE(Saved(TypeQuest::HeroLevelUp).isReward) << "level 10 was met while 5 waited";
    Claim(TypeQuest::HeroLevelUp);
    EXPECT_TRUE(Saved(TypeQuest::HeroLevelUp).isReward) << "and so was 20";
    Claim(TypeQuest::HeroLevelUp);
    EXPECT_FALSE(Saved(TypeQuest::HeroLevelUp).isReward) << "30 was not met";
    // Nothing is lit for this fourth claim. The total of 3 + 5 + 8 = 16 gems shows that it paid
    // nothing.
    Claim(TypeQuest::HeroLevelUp);
    EXPECT_EQ(Gems(), gems + 3 + 5 + 8) << "each target pays once";

    // A repeat of a target already claimed counts for nothing.
    Post(TypeQuest::HeroLevelUp, 5);
    EXPECT_FALSE(Find(TypeQuest::HeroLevelUp).isReward);
}

TEST_F(QuestTest, SellItemCarriesItsCountToTheNextTargetAndTheLastLevelCloses) {
    Start();
    Post(TypeQuest::SellItem, 12);
    Claim(TypeQuest::SellItem);
    const Achievement& sell = Find(TypeQuest::SellItem);
    EXPECT_EQ(sell.currentLevel, 1);
    // Unlike the daily sale quest, this one keeps its whole count after a claim, so the 12 sold
    // also count towards the next target.
    EXPECT_EQ(sell.currentValue, 12);
    Post(TypeQuest::SellItem, 18);
    EXPECT_TRUE(Find(TypeQuest::SellItem).isReward) << "12 + 18 reach the second target of 30";

    // Works on a copy, so forcing the last level leaves the live book untouched. AddLevel there
    // must close the quest and keep the index at size - 1, since one step further would point past
    // the list.
    Achievement last = Find(TypeQuest::SellItem);
    last.currentLevel = static_cast<int>(last.achievementLevel.size()) - 1;
    last.AddLevel();
    EXPECT_TRUE(last.isCompleted);
    EXPECT_EQ(last.currentLevel, static_cast<int>(last.achievementLevel.size()) - 1);
}

TEST_F(QuestTest, PostsWithoutAMatchingQuestChangeNothing) {
    Start();
    // Comparing the raw file text catches a change to any quest in the book, not just to those
    // posted or claimed here.
    const std::string before = folder.Read(Config::DATA_QUEST);
    Post(TypeQuest::EquipItem, 1);
    Post(static_cast<TypeQuest>(13), 1);
    Claim(TypeQuest::EquipItem);
    Claim(TypeQuest::HeroLevelUp);  // not reached: nothing to claim
    EXPECT_EQ(folder.Read(Config::DATA_QUEST), before);
}

TEST_F(QuestTest, TheOneTimeResetReplacesAnOldQuestFileOnce) {
    // The old book is put in place before the first Start, while the reset flag is still unset. It
    // holds a single quest, so a count of twelve afterwards can only come from the packed file.
    folder.Put(Config::DATA_QUEST,
               R"({"listAchievement":[{"id":99,"typeQuest":6,"achievementLevel":[{"level":2,"valueReward":5}]}]})");
    Start();
    EXPECT_EQ(settings.GetInt(Config::KEY_UPDATE_DATA_QUEST), 1);
    EXPECT_EQ(quest->dataAchievement.listAchievement.size(), 12u) << "the packed file replaced the old one";
    Post(TypeQuest::Win2Play, 1);
    // With the flag now 1, this start must load the saved book; a second replacement would bring
    // the count back to 0.
    Start();
    EXPECT_EQ(Find(TypeQuest::Win2Play).currentValue, 1) << "the reset runs only once";
}

// The one-time reset's flag lives in the settings; losing them (and their
// backup) must not throw away a quest book of this version.
TEST_F(QuestTest, LosingTheSettingsKeepsTheQuestProgress) {
    Start();
    Post(TypeQuest::Win2Play, 1);
    Post(TypeQuest::SellItem, 3);
    settings.DeleteAll();
    // The backup has to go as well, or the settings and the flag in them could be restored from
    // it.
    std::filesystem::remove(folder.path() / "settings.json.bak");
    Start();
    // The date of the last daily reset was lost with the settings too, yet a missing date must not
    // wipe the day's progress.
    EXPECT_EQ(Find(TypeQuest::Win2Play).currentValue, 1);
    EXPECT_EQ(Saved(TypeQuest::SellItem).currentValue, 3);
    EXPECT_TRUE(folder.Has(std::string(Config::DATA_QUEST) + ".bak"));
}

/// The packed quest book with `change` made to the quest counting `type`.
std::string BookWith(TypeQuest type, const std::function<void(nlohmann::json&)>& change) {
    // Reads the packed asset and not the test's save folder, so each edit starts from a complete
    // book whatever the test saved before. A type with no quest leaves the text without the
    // change.
    std::ifstream in(std::string(GB_ASSETS_DIR) + "/Data/DataQuest.json");
    nlohmann::json book = nlohmann::json::parse(in);
    for (nlohmann::json& a : book["listAchievement"])
        if (a["typeQuest"] == static_cast<int>(type)) change(a);
    return book.dump();
}

// A quest book is checked like the other saves: an empty one is set aside
// for its backup, a negative reward pays nothing, and counts saturate.
TEST_F(QuestTest, AHandEditedQuestBookCannotEmptyTheBookTakeCoinsOrOverflow) {
    Start();
    Post(TypeQuest::Win2Play, 1);
    Post(TypeQuest::Win2Play, 1);  // the second save keeps the first as the backup
    // An empty object is valid JSON but holds no quests, so parsing alone would accept it. The
    // start must restore all twelve from the backup and keep the bad text under ".corrupt".
    folder.Put(Config::DATA_QUEST, "{}");
    Hours(25);  // the daily reset saves the book over its backup
    Start();
    EXPECT_EQ(quest->dataAchievement.listAchievement.size(), 12u);
    EXPECT_EQ(folder.Read(std::string(Config::DATA_QUEST) + ".corrupt"), "{}");
    DataAchievement backup;
    // The save made by the daily reset must not have pushed the empty book into the backup, or the
    // next recovery would have nothing to load.
    EXPECT_TRUE(ParseChecked(folder.Read(std::string(Config::DATA_QUEST) + ".bak"), backup));

    // The quest is already lit, so the claim goes through: the -500 pays nothing instead of taking
    // coins, and the quest still completes.
    folder.Put(Config::DATA_QUEST, BookWith(TypeQuest::Win2Play, [](nlohmann::json& a) {
                   a["isReward"] = true;
                   a["achievementLevel"][0]["valueReward"] = -500;
               }));
    Start();
    const int coins = Coins();
    Claim(TypeQuest::Win2Play);
    EXPECT_EQ(Coins(), coins);
    EXPECT_TRUE(Saved(TypeQuest::Win2Play).isCompleted);

    // The count is the largest 32-bit signed value and the level lies far past the list. Loading
    // pulls the level back to the last index, and adding 5 leaves the count at its maximum where
    // plain addition would overflow.
    folder.Put(Config::DATA_QUEST, BookWith(TypeQuest::SellItem, [](nlohmann::json& a) {
                   a["currentValue"] = 2147483647;
                   a["currentLevel"] = 99;
               }));
    Start();
    EXPECT_EQ(Find(TypeQuest::SellItem).currentLevel, static_cast<int>(Find(TypeQuest::SellItem).achievementLevel.size()) - 1);
    Post(TypeQuest::SellItem, 5);
    EXPECT_EQ(Saved(TypeQuest::SellItem).currentValue, 2147483647);
}

TEST(AchievementTest, DescriptionPutsTheCurrentTargetInPlaceOfX) {
    Achievement a;
    // Each entry is a target followed by its reward, so the text should show 3 or 7 and never 10
    // or 20.
    a.achievementLevel = {{3, 10}, {7, 20}};
    // An x counts as the mark only with a space on both sides. In the second case the first x has
    // none before it and the last none after it, so only the middle one becomes 3; the third case
    // shows that every marked x is replaced.
    const struct {
        const char* descript;
        const char* shown;
    } cases[] = {
        {"Win x levels", "Win 3 levels"},
        {"x at the start, x at the end x", "x at the start, 3 at the end x"},
        {"Sell x items, then x more", "Sell 3 items, then 3 more"},
        {"No mark here", "No mark here"},
    };
    for (const auto& c : cases) {
        a.descript = c.descript;
        EXPECT_EQ(a.Description(), c.shown);
    }
    // Moving to index 1 makes the same text use the second target, so the number is looked up at
    // each call and not fixed beforehand.
    a.currentLevel = 1;
    a.descript = "Win x levels";
    EXPECT_EQ(a.Description(), "Win 7 levels");
}

}  // namespace
}  // namespace gb
