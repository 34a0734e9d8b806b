/*
 * Checks Storage against real files in a temporary folder. The fixture's tests act through the
 * storage and then look at the same files through the TempFolder, which goes around the storage
 * and so shows what really reached the disk. Failures are expected as return values, with
 * Log::ProblemCount showing where they must be logged as well. The last test uses no storage
 * object and works on the process environment instead, which it has to put back.
 */
#include "platform/system/Storage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"
#include "platform/system/Log.h"

namespace gb {
namespace {

using testing_support::TempFolder;

class StorageTest : public ::testing::Test {
protected:
    TempFolder root;
    // Has to stay below root: members are built in declaration order and destroyed in reverse, so
    // the paths come from a finished folder and the storage is gone before that folder object is.
    Storage storage{root / "private/nested", root / "assets"};
};

TEST_F(StorageTest, ConstructionCreatesThePrivateFolderAndStartsTheLog) {
    EXPECT_TRUE(std::filesystem::is_directory(root.path() / "private/nested"));
    EXPECT_EQ(&Storage::Get(), &storage);
    Log::Info("storage log check");
    // Read while the storage is still open, so a logged line must be in the file without waiting
    // for the log to close.
    EXPECT_NE(root.Read("private/nested/gatebreak.log").find("storage log check"), std::string::npos);

    {
        Storage inner(root / "other", root / "assets");
        // The newest storage is the current one; when it is destroyed, Get() has to go back to the
        // one before it and not be left pointing at a dead object.
        EXPECT_EQ(&Storage::Get(), &inner);
    }
    EXPECT_EQ(&Storage::Get(), &storage);
}

TEST_F(StorageTest, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(storage.WritePrivate("DataCoin.json", "{\"coin\":1000,\"gem\":5}"));
    // Shorter than the first text, so an overwrite in place without truncation would leave the
    // tail of the old JSON behind.
    ASSERT_TRUE(storage.WritePrivate("DataCoin.json", "{}"));
    EXPECT_EQ(storage.ReadPrivate("DataCoin.json"), "{}");
    EXPECT_FALSE(root.Has("private/nested/DataCoin.json.tmp"));

    // No backup folder exists yet, so the write has to create it.
    ASSERT_TRUE(storage.WritePrivate("backup/level3.json", "x"));
    EXPECT_EQ(root.Read("private/nested/backup/level3.json"), "x");
    EXPECT_TRUE(storage.ExistsPrivate("backup/level3.json"));
}

TEST_F(StorageTest, FailedWriteKeepsTheOldFile) {
    ASSERT_TRUE(storage.WritePrivate("DataMap.json", "old"));
    // A folder squatting on the temporary name makes the write fail before the rename.
    std::filesystem::create_directory(root.path() / "private/nested/DataMap.json.tmp");
    // Compared with a count taken just before, because the counter is not reset here and may
    // already hold earlier problems.
    const int problems = Log::ProblemCount();
    EXPECT_FALSE(storage.WritePrivate("DataMap.json", "new"));
    EXPECT_GT(Log::ProblemCount(), problems);
    EXPECT_EQ(storage.ReadPrivate("DataMap.json"), "old");
}

// With write-behind a save is seen by every reader at once and reaches the
// disk in order, with its backup; a failed one is logged and the game keeps
// the newer content; nothing is lost when the storage goes away.
TEST_F(StorageTest, WriteBehindIsReadAtOnceAndWrittenInOrder) {
    storage.SetWriteBehind(true);
    ASSERT_TRUE(storage.writeBehind());
    // Each save moves its predecessor to the backup name: after save 50 the file holds 50 and the
    // backup 49. The reads below come before Flush, so they must be right even if none of this is
    // on the disk yet.
    for (int coin = 1; coin <= 50; ++coin)
        ASSERT_TRUE(storage.WritePrivate("DataCoin.json", std::to_string(coin), "DataCoin.json.bak"));
    EXPECT_EQ(storage.ReadPrivate("DataCoin.json"), "50");
    EXPECT_EQ(storage.ReadPrivate("DataCoin.json.bak"), "49");
    EXPECT_TRUE(storage.ExistsPrivate("DataCoin.json"));
    storage.Flush();
    EXPECT_EQ(root.Read("private/nested/DataCoin.json"), "50");
    EXPECT_EQ(root.Read("private/nested/DataCoin.json.bak"), "49");
    EXPECT_FALSE(root.Has("private/nested/DataCoin.json.tmp"));

    storage.WritePrivate("a.json", "A");
    ASSERT_TRUE(storage.RenamePrivate("a.json", "b.json"));  // waits for the write before it
    EXPECT_EQ(root.Read("private/nested/b.json"), "A");
    EXPECT_FALSE(storage.ExistsPrivate("a.json"));

    std::filesystem::create_directory(root.path() / "private/nested/DataMap.json.tmp");
    const int problems = Log::ProblemCount();
    // True only means the save was accepted. In direct mode the same obstacle returns false, but
    // here the failure shows up after Flush, as a logged problem.
    EXPECT_TRUE(storage.WritePrivate("DataMap.json", "new"));
    storage.Flush();
    EXPECT_GT(Log::ProblemCount(), problems);
    EXPECT_FALSE(root.Has("private/nested/DataMap.json"));
    EXPECT_EQ(storage.ReadPrivate("DataMap.json"), "new");

    {
        Storage inner(root / "inner", root / "assets");
        inner.SetWriteBehind(true);
        // No Flush follows: the destructor at the end of this block has to write what is still
        // queued.
        inner.WritePrivate("DataItem.json", "items");
    }
    EXPECT_EQ(root.Read("inner/DataItem.json"), "items");
}

TEST_F(StorageTest, DeleteAndRename) {
    EXPECT_FALSE(storage.DeletePrivate("missing.json"));
    EXPECT_FALSE(storage.RenamePrivate("missing.json", "other.json"));
    EXPECT_EQ(storage.ReadPrivate("missing.json"), std::nullopt);

    storage.WritePrivate("a.json", "A");
    storage.WritePrivate("b.json", "B");
    // The target already exists, and the rename replaces it: b.json goes from B to A.
    ASSERT_TRUE(storage.RenamePrivate("a.json", "b.json"));
    EXPECT_FALSE(storage.ExistsPrivate("a.json"));
    EXPECT_EQ(storage.ReadPrivate("b.json"), "A");
    EXPECT_TRUE(storage.DeletePrivate("b.json"));
    EXPECT_FALSE(storage.ExistsPrivate("b.json"));
}

TEST_F(StorageTest, NamesThatLeaveTheFolderAreRefused) {
    root.Put("outside.json", "secret");
    root.Put("private/nested/inside.json", "mine");
    // From private/nested, "../../outside.json" is exactly the file planted above. "./inside.json"
    // would name a file that exists and is allowed, but is refused too: a name has to be in its
    // plain form, not merely end up inside.
    for (const std::string name : {"../outside.json", "../../outside.json", "sub/../../outside.json", "/etc/passwd",
                                   "", "a//b.json", "./inside.json", "sub/.."}) {
        SCOPED_TRACE(name);
        const int problems = Log::ProblemCount();
        EXPECT_FALSE(storage.ExistsPrivate(name));
        EXPECT_EQ(storage.ReadPrivate(name), std::nullopt);
        EXPECT_FALSE(storage.WritePrivate(name, "overwritten"));
        EXPECT_FALSE(storage.DeletePrivate(name));
        // The bad name is tried as target and then as source; inside.json must survive the first
        // and stolen.json must not appear from the second.
        EXPECT_FALSE(storage.RenamePrivate("inside.json", name));
        EXPECT_FALSE(storage.RenamePrivate(name, "stolen.json"));
        EXPECT_GT(Log::ProblemCount(), problems);
    }
    EXPECT_EQ(root.Read("outside.json"), "secret");
    EXPECT_EQ(root.Read("private/nested/inside.json"), "mine");
    EXPECT_FALSE(root.Has("private/nested/stolen.json"));
}

// Links planted in the private folder lead nowhere outside it: not by the
// file's own name, its staging or backup name, nor a folder on its way.
TEST_F(StorageTest, LinksInThePrivateFolderAreNotFollowed) {
    namespace fs = std::filesystem;
    root.Put("outside.json", "secret");
    const fs::path outside = root.path() / "outside.json";
    const fs::path dir = root.path() / "private/nested";
    fs::create_symlink(outside, dir / "DataCoin.json");
    fs::create_symlink(outside, dir / "DataMap.json.tmp");
    fs::create_symlink(outside, dir / "DataItem.json.bak");
    // Points at the root, so sub/outside.json would be the outside file reached through a folder.
    fs::create_directory_symlink(root.path(), dir / "sub");

    EXPECT_EQ(storage.PrivateEntry("DataCoin.json"), Storage::Entry::other);
    EXPECT_FALSE(storage.ExistsPrivate("DataCoin.json"));
    EXPECT_EQ(storage.ReadPrivate("DataCoin.json"), std::nullopt);
    EXPECT_FALSE(storage.ExistsPrivate("sub/outside.json"));
    EXPECT_EQ(storage.ReadPrivate("sub/outside.json"), std::nullopt);

    // A link in the place of the file itself is replaced, not written through, so these saves
    // succeed and outside.json stays as it was. A link as a folder on the way is refused instead.
    EXPECT_TRUE(storage.WritePrivate("DataCoin.json", "coins"));
    EXPECT_TRUE(storage.WritePrivate("DataMap.json", "map"));
    // Gives the next save something to back up; "items" must then replace the link at the .bak
    // name.
    EXPECT_TRUE(storage.WritePrivate("DataItem.json", "items"));
    EXPECT_TRUE(storage.WritePrivate("DataItem.json", "more items", "DataItem.json.bak"));
    EXPECT_FALSE(storage.WritePrivate("sub/outside.json", "overwritten"));
    EXPECT_FALSE(storage.DeletePrivate("sub/outside.json"));
    EXPECT_EQ(root.Read("outside.json"), "secret");
    EXPECT_EQ(root.Read("private/nested/DataCoin.json"), "coins");
    EXPECT_EQ(root.Read("private/nested/DataMap.json"), "map");
    EXPECT_EQ(root.Read("private/nested/DataItem.json.bak"), "items");
    EXPECT_FALSE(fs::is_symlink(dir / "DataCoin.json"));
}

TEST_F(StorageTest, PackedResourcesTryJsonThenTxtThenTheExactPath) {
    root.Put("assets/Data/DataMap.json", "json");
    root.Put("assets/Data/DataMap.txt", "txt");
    root.Put("assets/Data/level1.txt", "level");
    root.Put("assets/Localization/English.lang", "lang");
    // Lies beside the assets folder, where "../secret" would arrive once .json is added.
    root.Put("secret.json", "outside");

    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    // Data/DataMap exists with both endings and .json wins; Data/level1 has only .txt and falls
    // through to it. Other endings are not guessed, so English.lang is found only by its full
    // name.
    const Case cases[] = {
        {"Data/DataMap", "json"},
        {"Data/level1", "level"},
        {"Data/DataMap.txt", "txt"},
        {"Localization/English.lang", "lang"},
        {"Localization/English", std::nullopt},
        {"Data/Missing", std::nullopt},
        {"Data", std::nullopt},  // a folder is not a resource
        {"../secret", std::nullopt},
        {"Data/../../secret", std::nullopt},
        {"/Data/DataMap", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(storage.ReadPacked(c.path), c.text);
        EXPECT_EQ(storage.ExistsPacked(c.path), c.text.has_value());
    }
}

TEST_F(StorageTest, ListPackedIsRecursiveSortedAndFiltered) {
    root.Put("assets/skeletons/knight.json", "");
    root.Put("assets/skeletons/archer.json", "");
    root.Put("assets/skeletons/bosses/golem.json", "");
    root.Put("assets/skeletons/knight.png", "");
    root.Put("assets/other/x.json", "");

    // Names are relative to the listed folder and sorted as whole paths, which puts
    // bosses/golem.json between the two files of the top level.
    const std::vector<std::string> json = {"archer.json", "bosses/golem.json", "knight.json"};
    EXPECT_EQ(storage.ListPacked("skeletons", ".json"), json);
    EXPECT_EQ(storage.ListPacked("skeletons", "json"), json);
    // Counts the three JSON files and knight.png, but nothing from assets/other.
    EXPECT_EQ(storage.ListPacked("skeletons", "").size(), 4u);
    EXPECT_TRUE(storage.ListPacked("missing", ".json").empty());
    // This path leads back to the assets folder, which does hold JSON files, so an empty list
    // means the name was refused and not that nothing was found.
    EXPECT_TRUE(storage.ListPacked("../assets", ".json").empty());
}

TEST(StorageDefaults, PrivateDirFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied before the first setenv, which may invalidate the pointer getenv returned. The
    // pointer itself is used later only to tell whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(Storage::DefaultPrivateDir(), "/data/gatebreak");
    // A relative XDG_DATA_HOME is ignored and the folder under HOME is used, just as when the
    // variable is unset.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(Storage::DefaultPrivateDir(), "/home/player/.local/share/gatebreak");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Storage::DefaultPrivateDir(), "/home/player/.local/share/gatebreak");

    // XDG_DATA_HOME is already unset here, so it needs restoring only if it had a value; HOME
    // still holds the test's path and must be removed if it had none. The checks above are
    // EXPECTs, so a failed one does not skip this.
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
}  // namespace gb
