// A claim changes the quest file and the balance. Killed at any moment of
// it, the game afterwards has either not applied the claim or applied it
// whole: never paid twice, never marked claimed without paying.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "data/DataCoin.h"
#include "data/DataControl.h"
#include "data/Utils.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "screens/Quest.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

/// The game's services on `dir` with write-behind on, as the running game has them.
struct Game {
    // Members are built in this order and destroyed in reverse; settings is constructed from
    // storage, so storage must come first.
    Storage storage;
    Settings settings{storage};
    Clock clock;
    Engine engine;
    Quest* quest = nullptr;

    explicit Game(const std::string& dir) : storage(dir, GB_ASSETS_DIR) {
        // Fixed before the quest object exists, so each Game starts at the same local time, in the
        // parent and in the child.
        clock.SetNow(Clock::MakeLocal(2026, 5, 7, 9, 3, 1));
        storage.SetWriteBehind(true);
        EventDispatcher::Instance();
        GameObject* object = engine.scene().CreateObject("quest", nullptr, false);
        quest = object->AddComponent<Quest>();
        quest->RegisterQuest();
    }
    // Runs before any member is destroyed, so the scene's objects go while storage and settings
    // still exist.
    ~Game() { engine.scene().DestroyAll(); }
    // Goes through the process-wide dispatcher instead of calling quest, so RegisterQuest must
    // have run first.
    void Claim() { EventDispatcher::Instance().PostEvent(EventID::Reward, TypeQuest::Win2Play); }
};

// What a claim touches on both sides: the balance, the quest's own flags and the daily quest
// counter it raises by one.
struct Outcome {
    int coins = 0;
    bool claimed = false, claimable = false;
    int dailyClaims = 0;
};

// Opening the storage can complete an interrupted group, so this may change the folder it reads.
// The loading calls take no storage argument and rely on the objects built here.
Outcome Read(const std::string& dir) {
    Storage storage(dir, GB_ASSETS_DIR);  // finishes a group cut short
    Settings settings(storage);
    Outcome o;
    o.coins = DataControl::GetDataCoin(true);
    DataAchievement quests;
    Utils::LoadGameData(Config::DATA_QUEST, quests);
    o.claimed = quests.GetAchievement(TypeQuest::Win2Play)->isCompleted;
    o.claimable = quests.GetAchievement(TypeQuest::Win2Play)->isReward;
    o.dailyClaims = quests.GetAchievement(TypeQuest::CompleteDailyQuest)->currentValue;
    return o;
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    // Clears the target first, so no file from an earlier copy survives among the new ones.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// Prepares one folder with a claimable quest, times an undisturbed claim on a copy, then
// repeatedly forks a child that claims on a fresh copy, kills it and reads what is left. Both
// parent games are closed before the loop, so each child builds its own.
TEST(ClaimCrashTest, AClaimKilledAtAnyMomentIsAppliedWholeOrNotAtAll) {
    TempFolder folder;
    const fs::path before = folder.path() / "before";
    {
        // A game with Win2Play ready to claim.
        Game game(before.string());
        EventDispatcher::Instance().PostEvent(EventID::Quest, QuestInfo{TypeQuest::Win2Play, 2});
        // Write-behind delays the files, and this folder is the master for every copy.
        game.storage.Flush();
    }
    const Outcome start = Read(before.string());
    ASSERT_TRUE(start.claimable);
    ASSERT_FALSE(start.claimed);

    // How long a claim takes here, so the kills spread over it.
    double claimSeconds = 0.0;
    {
        const fs::path probe = folder.path() / "probe";
        CopyFolder(before, probe);
        Game game(probe.string());
        const auto t0 = std::chrono::steady_clock::now();
        game.Claim();
        // Inside the timed span, so the measured time includes the writing.
        game.storage.Flush();
        claimSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ASSERT_EQ(Read(probe.string()).coins, start.coins + 300);
    }

    std::mt19937 random(12);
    // Reaches past the measured time so that some kills land after the claim: if it took 10 ms,
    // delays run from 0 to 15 ms and about a third exceed 10.
    std::uniform_real_distribution<double> delay(0.0, claimSeconds * 1.5);
    int none = 0, whole = 0, finishedFromJournal = 0;
    constexpr int kKills = 60;
    for (int k = 0; k < kKills; ++k) {
        const fs::path run = folder.path() / ("run" + std::to_string(k));
        CopyFolder(before, run);
        int ready[2];
        // The child sends one byte once its Game is built, so the delay counts from about the
        // start of the claim and not from the fork.
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            {
                Game game(run.string());
                const char go = 1;
                if (write(ready[1], &go, 1) != 1) _exit(3);
                game.Claim();
                game.storage.Flush();
                // Keeps the child from reaching Game's destructor, so it ends by the kill and not
                // by an orderly shutdown.
                pause();  // killed here at the latest
            }
            // Leaves at once, so the child can never carry on with the parent's loop or the test
            // runner.
            _exit(0);
        }
        // With the parent's write end closed, a child that dies early makes the read return 0 and
        // fail the assertion instead of blocking forever.
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Reaps the child and makes sure it is gone before its folder is read.
        waitpid(child, &status, 0);

        // Must come before Read, whose Storage finishes the group the journal belongs to.
        if (fs::exists(run / Storage::kGroupJournal)) ++finishedFromJournal;
        const Outcome o = Read(run.string());
        SCOPED_TRACE("kill " + std::to_string(k));
        // The flag picks which full set of values must hold. Claimed with unchanged coins fails as
        // marked without pay; unclaimed with 300 more fails as paid but still open to a second
        // claim.
        if (o.claimed) {
            ++whole;
            EXPECT_EQ(o.coins, start.coins + 300);
            EXPECT_FALSE(o.claimable);
            EXPECT_EQ(o.dailyClaims, start.dailyClaims + 1);
        } else {
            ++none;
            EXPECT_EQ(o.coins, start.coins);
            EXPECT_TRUE(o.claimable);
            EXPECT_EQ(o.dailyClaims, start.dailyClaims);
        }
        fs::remove_all(run);
    }
    std::printf("kills: %d, claim not applied: %d, applied whole: %d (of those finished from the journal: %d)\n",
                kKills, none, whole, finishedFromJournal);
    EXPECT_EQ(none + whole, kKills);
}

}  // namespace
}  // namespace gb
