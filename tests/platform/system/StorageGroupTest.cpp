// Saves made in a group land together: readers see them at once, the disk
// gets them only when the group ends, and a journal left by a crash is
// finished at the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

const std::string kJournal = Storage::kGroupJournal;

std::string Entry(const std::string& name, const std::string& text) {
    return Json{{"name", name}, {"keepOldAs", ""}, {"text", text}}.dump();
}

/// Runs `body` where file permissions hold: as root (which reads every
/// file) in a child process that has become the unprivileged "nobody".
bool Unprivileged(const fs::path& folder, const std::function<bool()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(folder, ec)) (void)::lchown(e.path().c_str(), kNobody, kNobody);
        (void)::lchown(folder.c_str(), kNobody, kNobody);
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(StorageGroupTest, WritesLandTogetherWhenTheGroupEnds) {
    // Both modes must leave the same files behind, so the checks are shared.
    for (bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "write-behind" : "direct");
        TempFolder folder;
        folder.Put("b.json", "old b");
        folder.Put("gone.json", "to delete");
        {
            // The scope ends the storage before the final checks, which look only at the folder.
            Storage storage(folder.path().string(), GB_ASSETS_DIR);
            storage.SetWriteBehind(behind);
            {
                Storage::Group outer(storage);
                storage.WritePrivate("a.json", "first a");
                {
                    Storage::Group inner(storage);  // nested: the outer one commits
                    // The third argument names the file that receives the old content, so "old b"
                    // must turn up in b.json.bak once the group is committed.
                    storage.WritePrivate("b.json", "new b", "b.json.bak");
                    storage.WritePrivate("a.json", "second a");
                    // The delete reports success at once although the file is still on the disk;
                    // until the commit it is gone for readers only.
                    EXPECT_TRUE(storage.DeletePrivate("gone.json"));
                }
                // The inner group has ended here, yet the outer one still holds all the changes
                // back.
                EXPECT_TRUE(storage.inGroup());
                EXPECT_EQ(storage.ReadPrivate("a.json"), "second a");
                EXPECT_FALSE(storage.ExistsPrivate("gone.json"));
                EXPECT_FALSE(folder.Has("a.json")) << "nothing reaches the disk before the group ends";
                EXPECT_EQ(folder.Read("b.json"), "old b");
            }
            // With write-behind on, the commit may still be waiting to be written, so the disk is
            // checked only after this.
            storage.Flush();
        }
        EXPECT_EQ(folder.Read("a.json"), "second a");
        EXPECT_EQ(folder.Read("b.json"), "new b");
        EXPECT_EQ(folder.Read("b.json.bak"), "old b");
        EXPECT_FALSE(folder.Has("gone.json"));
        EXPECT_FALSE(folder.Has(Storage::kGroupJournal));
    }
}

TEST(StorageGroupTest, AJournalLeftByACrashIsFinishedAtTheNextStart) {
    TempFolder folder;
    // The crash came after the journal and the first file: one file new, one old.
    folder.Put("DataCoin.json", R"({"coin":1300,"gem":0})");
    folder.Put("DataQuest.json", "old quests");
    folder.Put("stale.json", "stale");
    // The journal is an array with one entry for each file. A null text stands for a delete, and
    // an empty keepOldAs asks for no backup. DataCoin.json already holds its new text, so
    // finishing the journal must leave it as it is.
    folder.Put(Storage::kGroupJournal,
               R"([{"name":"DataCoin.json","keepOldAs":"","text":"{\"coin\":1300,\"gem\":0}"},)"
               R"({"name":"DataQuest.json","keepOldAs":"DataQuest.json.bak","text":"new quests"},)"
               R"({"name":"stale.json","keepOldAs":"","text":null}])");
    {
        // Construction finishes the journal by itself, so the very first read already gives the
        // new quests.
        Storage storage(folder.path().string(), GB_ASSETS_DIR);
        EXPECT_EQ(storage.ReadPrivate("DataQuest.json"), "new quests");
    }
    EXPECT_EQ(folder.Read("DataCoin.json"), R"({"coin":1300,"gem":0})");
    EXPECT_EQ(folder.Read("DataQuest.json.bak"), "old quests");
    EXPECT_FALSE(folder.Has("stale.json"));
    EXPECT_FALSE(folder.Has(Storage::kGroupJournal));
}

TEST(StorageGroupTest, AnUnusableJournalIsSetAsideAndChangesNothing) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string huge = "[" + Entry("DataCoin.json", std::string(Storage::kMaxJournalBytes, 'x')) + "]";
    struct Case {
        const char* what;
        std::string journal;
    };
    for (const Case& c : {Case{"no JSON", "not json"}, Case{"a name outside", R"([{"name":"../escape.json","text":"x"}])"},
                          Case{"no list", R"({"name":1})"}, Case{"100000 levels deep", deep},
                          Case{"over the size limit", huge}}) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.Put("DataCoin.json", "kept");
        folder.Put(kJournal, c.journal);
        { Storage storage(folder.path().string(), GB_ASSETS_DIR); }
        EXPECT_EQ(folder.Read("DataCoin.json"), "kept");
        EXPECT_FALSE(folder.Has(kJournal));
        EXPECT_TRUE(folder.Has(kJournal + ".corrupt"));
        EXPECT_NE(folder.Read("gatebreak.log").find(kJournal), std::string::npos);
    }
}

// Set aside like a save: each bad one numbered beside the earlier ones, and
// a folder squatting on the name moved too, so groups can commit again.
TEST(StorageGroupTest, JournalsSetAsideAreNumberedAndAFolderInTheirPlaceIsMoved) {
    TempFolder folder;
    for (const char* bad : {"first[", "second["}) {
        folder.Put(kJournal, bad);
        Storage storage(folder.path().string(), GB_ASSETS_DIR);
    }
    EXPECT_EQ(folder.Read(kJournal + ".corrupt"), "first[");
    EXPECT_EQ(folder.Read(kJournal + ".corrupt.2"), "second[");

    fs::create_directories(folder.path() / kJournal / "inside");
    {
        Storage storage(folder.path().string(), GB_ASSETS_DIR);
        EXPECT_TRUE(fs::is_directory(folder.path() / (kJournal + ".corrupt.3")));
        Storage::Group together(storage);
        storage.WritePrivate("a.json", "a");
        storage.WritePrivate("b.json", "b");
    }
    EXPECT_EQ(folder.Read("b.json"), "b");
    EXPECT_FALSE(folder.Has(kJournal));
}

// A journal that only cannot be read now (its permissions) may be
// readable later: it is neither applied nor moved.
TEST(StorageGroupTest, AJournalThatCannotBeReadIsLeftInPlace) {
    TempFolder folder;
    folder.Put("DataCoin.json", "old");
    folder.Put(kJournal, "[" + Entry("DataCoin.json", "new") + "]");
    fs::permissions(folder.path() / kJournal, fs::perms::none);
    EXPECT_TRUE(Unprivileged(folder.path(), [&] {
        { Storage storage(folder.path().string(), GB_ASSETS_DIR); }
        return folder.Read("DataCoin.json") == "old" && fs::exists(folder.path() / kJournal) &&
               !fs::exists(folder.path() / (kJournal + ".corrupt"));
    }));
}

// A journal with a file that cannot be written is applied once and set
// aside: at the next start it would write the others again, over newer saves.
TEST(StorageGroupTest, AJournalThatCannotBeFinishedIsAppliedOnceAndSetAside) {
    TempFolder folder;
    folder.Put("DataCoin.json", R"({"coin":1584})");
    fs::create_directories(folder.path() / "DataQuest.json" / "inside");
    folder.Put(kJournal, "[" + Entry("DataCoin.json", R"({"coin":1594})") + "," + Entry("DataQuest.json", "q") + "]");
    {
        Storage storage(folder.path().string(), GB_ASSETS_DIR);
        EXPECT_EQ(folder.Read("DataCoin.json"), R"({"coin":1594})");
        storage.WritePrivate("DataCoin.json", R"({"coin":1592})");
    }
    EXPECT_FALSE(folder.Has(kJournal));
    EXPECT_TRUE(folder.Has(kJournal + ".failed"));
    EXPECT_NE(folder.Read("gatebreak.log").find("\"DataQuest.json\" not written"), std::string::npos);
    { Storage again(folder.path().string(), GB_ASSETS_DIR); }
    EXPECT_EQ(folder.Read("DataCoin.json"), R"({"coin":1592})");
}

// A full disk in the middle of a group (here: a folder where a file of the
// group goes): the journal stays until every file of it is written, takes
// the later saves of its files, and goes once the retry has written them.
TEST(StorageGroupTest, AGroupWithAFailedFileKeepsItsJournalUntilEveryFileIsWritten) {
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "finished by the next start" : "finished by the retry");
        TempFolder folder;
        fs::create_directories(folder.path() / "DataQuest.json");
        {
            Storage storage(folder.path().string(), GB_ASSETS_DIR);
            storage.SetWriteBehind(true);
            {
                Storage::Group together(storage);
                storage.WritePrivate("DataCoin.json", "coins after the claim");
                storage.WritePrivate("DataQuest.json", "claimed");
            }
            storage.Flush();
            EXPECT_TRUE(folder.Has(kJournal));
            EXPECT_EQ(folder.Read("DataCoin.json"), "coins after the claim");
            storage.WritePrivate("DataCoin.json", "coins picked up since");
            storage.Flush();
            EXPECT_NE(folder.Read(kJournal).find("coins picked up since"), std::string::npos);
            fs::remove(folder.path() / "DataQuest.json");
            if (!restart) {
                const double retry = Storage::retrySeconds;
                Storage::retrySeconds = 0.0;
                EXPECT_FALSE(storage.SavesFailing());
                Storage::retrySeconds = retry;
                storage.Flush();
                EXPECT_FALSE(folder.Has(kJournal));
            }
        }
        if (restart) {
            EXPECT_TRUE(folder.Has(kJournal));
            Storage again(folder.path().string(), GB_ASSETS_DIR);
        }
        EXPECT_FALSE(folder.Has(kJournal));
        EXPECT_EQ(folder.Read("DataQuest.json"), "claimed");
        EXPECT_EQ(folder.Read("DataCoin.json"), "coins picked up since");
    }
}

// A journal entry cannot reach outside the private folder through a link.
TEST(StorageGroupTest, AJournalEntryThroughALinkIsRefused) {
    TempFolder outside, folder;
    outside.Put("victim.json", "untouched");
    fs::create_directory_symlink(outside.path(), folder.path() / "sub");
    folder.Put(kJournal, "[" + Entry("sub/victim.json", "overwritten") + "]");
    { Storage storage(folder.path().string(), GB_ASSETS_DIR); }
    EXPECT_EQ(outside.Read("victim.json"), "untouched");
    EXPECT_TRUE(folder.Has(kJournal + ".corrupt"));
}

TEST(StorageGroupTest, SettingsChangesJoinTheGroup) {
    TempFolder folder;
    {
        Storage storage(folder.path().string(), GB_ASSETS_DIR);
        Settings settings(storage);
        {
            Storage::Group together(storage);
            // Outside a group a Set is written straight away; here it has to wait and land
            // together with the coins.
            settings.SetInt("DataDayGiftClame0", 1);
            storage.WritePrivate("DataCoin.json", R"({"coin":2000,"gem":0})");
            EXPECT_FALSE(folder.Has("settings.json"));
        }
    }
    EXPECT_NE(folder.Read("settings.json").find("DataDayGiftClame0"), std::string::npos);
    EXPECT_EQ(folder.Read("DataCoin.json"), R"({"coin":2000,"gem":0})");
}

}  // namespace
}  // namespace gb
