/*
 * Covers the store that Settings keeps in private/settings.json by way of Storage. Tests change
 * values through one Settings and read them back through another built on the same storage, so
 * that the answer has to come from the file. Others plant a broken or oddly typed file by hand
 * before building one, because loading, falling back and reporting a problem all happen during
 * construction.
 */
#include "platform/system/Settings.h"

#include "core/Config.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {
namespace {

using testing_support::TempFolder;

class SettingsTest : public ::testing::Test {
protected:
    TempFolder root;
    // Declared after root because its paths come from root; members are destroyed in reverse
    // order, so the storage ends before the folder object does.
    Storage storage{root / "private", root / "assets"};
};

TEST_F(SettingsTest, ValuesPersistAcrossInstances) {
    {
        Settings settings(storage);
        EXPECT_EQ(&Settings::Get(), &settings);
        settings.SetInt("DataHeroSelect", 2);
        settings.SetString("DataDateTimeGift", "2024##05##07 09*03*01");
        settings.SetInt("updatelevel", 1);
        settings.DeleteKey("updatelevel");
    }
    // Every Set is on disk already; no explicit save exists.
    EXPECT_FALSE(root.Has("private/settings.json.tmp"));
    Settings reloaded(storage);
    // The default 3 differs from the stored 2, so a lost value would show.
    EXPECT_EQ(reloaded.GetInt("DataHeroSelect", 3), 2);
    EXPECT_EQ(reloaded.GetString("DataDateTimeGift", "empty"), "2024##05##07 09*03*01");
    EXPECT_FALSE(reloaded.HasKey("updatelevel"));

    reloaded.DeleteAll();
    Settings cleared(storage);
    EXPECT_FALSE(cleared.HasKey("DataHeroSelect"));
}

TEST_F(SettingsTest, MissingOrWrongTypedValuesGiveTheDefault) {
    root.Put("private/settings.json",
             R"({"text":"hello","number":7,"negative":-4,"fraction":1.5,"flag":true,"list":[1],"huge":99999999999})");
    Settings settings(storage);
    EXPECT_EQ(settings.GetInt("absent", 3), 3);
    EXPECT_EQ(settings.GetString("absent", "empty"), "empty");
    EXPECT_EQ(settings.GetInt("number", 0), 7);
    EXPECT_EQ(settings.GetInt("negative", 0), -4);
    // Types are not converted: text read as a number, or a number read as text, gives the default.
    EXPECT_EQ(settings.GetInt("text", 5), 5);
    EXPECT_EQ(settings.GetString("number", "empty"), "empty");
    // HasKey tells presence, not type. 1.5 is not rounded, true does not become 1, and 99999999999
    // is above 2147483647, the largest 32-bit int, so GetInt gives 11 for it instead of a
    // truncated number.
    for (const char* key : {"fraction", "flag", "list", "huge"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(settings.HasKey(key));
        EXPECT_EQ(settings.GetInt(key, 11), 11);
        EXPECT_EQ(settings.GetString(key, "d"), "d");
    }
}

// Each broken file is kept beside the earlier ones, not over them.
TEST_F(SettingsTest, UnusableFileIsMovedAsideAndDefaultsApply) {
    const std::string aside[] = {"private/settings.json.corrupt", "private/settings.json.corrupt.2",
                                 "private/settings.json.corrupt.3"};
    int round = 0;
    for (const std::string& broken : {std::string("{\"DataHeroSelect\": 2"), std::string("[1, 2]"), std::string()}) {
        SCOPED_TRACE(broken);
        root.Put("private/settings.json", broken);
        const int problems = Log::ProblemCount();
        Settings settings(storage);
        EXPECT_EQ(Log::ProblemCount(), problems + 1);
        EXPECT_NE(Log::LastProblem().find("settings.json"), std::string::npos);
        EXPECT_EQ(root.Read(aside[round++]), broken);
        EXPECT_FALSE(root.Has("private/settings.json"));
        EXPECT_EQ(settings.GetInt("DataHeroSelect", 3), 3);

        // One save only: settings.json has just been moved away, so no older store exists to
        // become the backup. With a backup, the next round would fall back to it and not to the
        // default 3.
        settings.SetInt("DataHeroSelect", 4);
        EXPECT_EQ(Settings(storage).GetInt("DataHeroSelect"), 4);
    }
}

TEST_F(SettingsTest, EverySaveKeepsTheLastGoodStoreAsTheBackupThatABrokenOneFallsBackTo) {
    {
        Settings settings(storage);
        settings.SetInt("DataHeroSelect", 2);
        settings.SetString(Config::KEY_SELECTED_LANGUAGE, "vi");
    }
    // The backup is one save behind: SetInt wrote the hero alone, then SetString kept that file as
    // the backup before writing both keys.
    EXPECT_EQ(root.Read("private/settings.json.bak"), R"({"DataHeroSelect":2})");
    for (const char* broken : {"{\"DataHeroSelect\": 3", "[]", "\xff\xfe"}) {
        SCOPED_TRACE(broken);
        root.Put("private/settings.json", broken);
        Settings settings(storage);
        EXPECT_EQ(settings.GetInt("DataHeroSelect"), 2);
        // Construction alone puts the backup's content back into the main file; no Set is needed.
        EXPECT_EQ(root.Read("private/settings.json"), R"({"DataHeroSelect":2})");
    }
    // A save cut short by an older build left only the backup.
    std::filesystem::remove(root.path() / "private/settings.json");
    EXPECT_EQ(Settings(storage).GetInt("DataHeroSelect"), 2);
}

TEST_F(SettingsTest, StringsThatAreNotUtf8StillSave) {
    Settings settings(storage);
    // The byte 0xff never occurs in valid UTF-8. Only the key's survival is checked, not the text
    // that comes back.
    settings.SetString("name", std::string("bad\xff"));
    EXPECT_TRUE(Settings(storage).HasKey("name"));
}

}  // namespace
}  // namespace gb
