// Saves made in a group land together: readers see them at once, the disk
// gets them only when the group ends, and a journal left by a crash is
// finished at the next start.
#include <gtest/gtest.h>

#include "platform/system/Settings.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;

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

TEST(StorageGroupTest, AnUnreadableJournalIsSetAsideAndChangesNothing) {
    // Three ways to be unusable: text that is not JSON, an entry whose name climbs out of the
    // folder, and an object where an array is expected. The file is renamed, not deleted, so its
    // content is kept.
    for (const char* journal : {"not json", R"([{"name":"../escape.json","text":"x"}])", R"({"name":1})"}) {
        SCOPED_TRACE(journal);
        TempFolder folder;
        folder.Put("DataCoin.json", "kept");
        folder.Put(Storage::kGroupJournal, journal);
        { Storage storage(folder.path().string(), GB_ASSETS_DIR); }
        EXPECT_EQ(folder.Read("DataCoin.json"), "kept");
        EXPECT_FALSE(folder.Has(Storage::kGroupJournal));
        EXPECT_TRUE(folder.Has(std::string(Storage::kGroupJournal) + ".corrupt"));
    }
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
