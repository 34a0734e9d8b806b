// What a hostile disk can do to a save file, for every save file: each bad
// variant is set aside, the last good backup carries on, nothing crashes and
// the file on disk is good afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "data/DataAllStage.h"
#include "data/DataCoin.h"
#include "data/DataItem2.h"
#include "data/DataSkillInGame2.h"
#include "data/HeroInfo2.h"
#include "data/Utils.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

/// Loads `name` as its record and gives it back as JSON text.
using Loader = std::function<std::string(const std::string& name)>;

template <class T>
Loader LoaderOf() {
    return [](const std::string& name) {
        T record;
        Utils::LoadGameData(name, record);
        return ToJsonText(record);
    };
}

struct SaveFile {
    const char* name;
    Loader load;
};

std::vector<SaveFile> SaveFiles() {
    return {{"DataCoin.json", LoaderOf<DataCoin>()},
            {"DataMap.json", LoaderOf<DataAllStage>()},
            {"DataItem.json", LoaderOf<DataItem2>()},
            {"DataHeroArcher.json", LoaderOf<HeroInfo2>()},
            {"DataSkillArcher.json", LoaderOf<DataSkillInGame2>()}};
}

std::string DeepNesting() { return std::string(100000, '[') + std::string(100000, ']'); }

struct Variant {
    const char* what;
    /// Puts the bad thing in place of the save at `path`.
    std::function<void(const fs::path& path)> make;
};

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<Variant> BadVariants() {
    return {
        {"garbage", [](const fs::path& p) { Write(p, "\x01\x02garbage\x7f"); }},
        {"truncated", [](const fs::path& p) {
             std::ifstream in(p, std::ios::binary);
             std::string text((std::istreambuf_iterator<char>(in)), {});
             Write(p, text.substr(0, text.size() / 2));
         }},
        {"empty", [](const fs::path& p) { Write(p, ""); }},
        {"wrong shape", [](const fs::path& p) { Write(p, "[1,2,3]"); }},
        {"wrong types", [](const fs::path& p) {
             Write(p, R"({"coin":"lots","listDataStage":7,"listItem":{},"isUnlock":[],"currentLevel":"x","listDataSkill":"y"})");
         }},
        {"missing keys", [](const fs::path& p) { Write(p, "{}"); }},
        {"deep nesting", [](const fs::path& p) { Write(p, DeepNesting()); }},
        {"invalid UTF-8", [](const fs::path& p) { Write(p, "{\"coin\":\xff\xfe\xc0\x80}"); }},
        {"a folder", [](const fs::path& p) {
             fs::remove(p);
             fs::create_directories(p / "inside");
         }},
        {"a dangling link", [](const fs::path& p) {
             fs::remove(p);
             fs::create_symlink(p.string() + ".nowhere", p);
         }},
        {"over the size limit", [](const fs::path& p) {
             // Good otherwise: the record with a key of another build's, grown huge.
             std::ifstream in(p, std::ios::binary);
             std::string text((std::istreambuf_iterator<char>(in)), {});
             Write(p, text.substr(0, text.rfind('}')) + ",\"pad\":\"" + std::string(Storage::kMaxFileBytes, 'x') + "\"}");
         }},
        {"a link to a good file outside", [](const fs::path& p) {
             const fs::path outside = p.parent_path().parent_path() / p.filename();
             fs::copy_file(p, outside, fs::copy_options::overwrite_existing);
             fs::remove(p);
             fs::create_symlink(outside, p);
         }},
        {"a link to a folder", [](const fs::path& p) {
             fs::remove(p);
             fs::create_directories(p.string() + ".dir");
             fs::create_symlink(p.string() + ".dir", p);
         }},
    };
}

TEST(SaveHardening, EveryBadVariantOfEverySaveFileFallsBackToTheBackupAndLeavesAGoodFile) {
    for (const SaveFile& file : SaveFiles()) {
        for (const Variant& variant : BadVariants()) {
            SCOPED_TRACE(std::string(file.name) + ": " + variant.what);
            TempFolder root;
            Storage storage(root / "private", GB_ASSETS_DIR);
            const fs::path path = root.path() / "private" / file.name;
            // Two saves: the packed default becomes the backup of the second.
            const std::string good = file.load(file.name);
            ASSERT_TRUE(storage.WritePrivate(file.name, good, Utils::BackupName(file.name)));
            ASSERT_TRUE(storage.WritePrivate(file.name, good, Utils::BackupName(file.name)));
            ASSERT_EQ(root.Read(std::string("private/") + file.name + ".bak"), good);

            variant.make(path);
            const int problems = Log::ProblemCount();
            EXPECT_EQ(file.load(file.name), good);
            EXPECT_GT(Log::ProblemCount(), problems);
            EXPECT_NE(Log::LastProblem().find(file.name), std::string::npos) << Log::LastProblem();
            EXPECT_TRUE(fs::is_regular_file(path));
            EXPECT_EQ(root.Read(std::string("private/") + file.name), good);
            EXPECT_TRUE(fs::exists(fs::symlink_status(path.string() + ".corrupt")));
            // The next save works, and keeps a good backup.
            EXPECT_TRUE(storage.WritePrivate(file.name, good, Utils::BackupName(file.name)));
            EXPECT_EQ(file.load(file.name), good);
        }
    }
}

class SaveFaults : public ::testing::Test {
protected:
    TempFolder root;
    Storage storage{root / "private", GB_ASSETS_DIR};
    std::string Private(const std::string& name) const { return root.Read("private/" + name); }
    static int DataCoinBalance() {
        DataCoin coin;
        Utils::LoadGameData("DataCoin.json", coin);
        return coin.coin;
    }
};

// Absurd numbers in an otherwise good file are clamped, logged and saved so;
// none wraps.
TEST_F(SaveFaults, OutOfRangeNumbersAreClampedNotWrapped) {
    struct Case {
        const char* text;
        int coin, gem;
    };
    for (const Case& c : {Case{R"({"coin":1e30,"gem":0})", std::numeric_limits<int>::max(), 0},
                          Case{R"({"coin":3000000000,"gem":1})", std::numeric_limits<int>::max(), 1},
                          Case{R"({"coin":-500,"gem":-1e300})", 0, 0}, Case{R"({"coin":1e20})", std::numeric_limits<int>::max(), 0},
                          Case{R"({"coin":12.9,"gem":7})", 12, 7}}) {
        SCOPED_TRACE(c.text);
        root.Put("private/DataCoin.json", c.text);
        const int problems = Log::ProblemCount();
        DataCoin coin;
        Utils::LoadGameData("DataCoin.json", coin);
        EXPECT_EQ(coin.coin, c.coin);
        EXPECT_EQ(coin.gem, c.gem);
        if (std::string(c.text).find('.') == std::string::npos) {
            EXPECT_GT(Log::ProblemCount(), problems);
            EXPECT_NE(Log::LastProblem().find("DataCoin.json had values out of range: "), std::string::npos) << Log::LastProblem();
        }
        DataCoin saved;
        ASSERT_TRUE(ParseJson(Private("DataCoin.json"), saved));
        EXPECT_EQ(saved.coin, c.coin);
    }

    root.Put("private/DataHeroArcher.json", R"({"isUnlock":true,"currentLevel":-2000000000,"exp":1e30,"slotItems":[]})");
    HeroInfo2 hero;
    Utils::LoadGameData("DataHeroArcher.json", hero);
    EXPECT_EQ(hero.currentLevel, 1);
    EXPECT_EQ(hero.exp, 1e30f);
    root.Put("private/DataHeroArcher.json", R"({"isUnlock":true,"currentLevel":1e30,"exp":-5})");
    Utils::LoadGameData("DataHeroArcher.json", hero);
    EXPECT_EQ(hero.currentLevel, std::numeric_limits<int>::max());
    EXPECT_EQ(hero.exp, 0.0f);
}

// "{}" beside a good backup: the backup is used and stays the backup.
TEST_F(SaveFaults, ARecordMissingItsKeysIsNotAcceptedAndTheBackupSurvives) {
    DataCoin coin(40, 2);
    Utils::SaveData("DataCoin.json", coin);
    coin.coin = 41;
    Utils::SaveData("DataCoin.json", coin);
    root.Put("private/DataCoin.json", "{}");
    DataCoin loaded;
    Utils::LoadGameData("DataCoin.json", loaded);
    EXPECT_EQ(loaded.coin, 40);
    Utils::SaveData("DataCoin.json", DataCoin(45, 2));
    EXPECT_EQ(Private("DataCoin.json.bak"), R"({"coin":40,"gem":2})");

    DataAllStage map;
    Utils::LoadGameData("DataMap.json", map);
    map.listDataStage[1].status = 1;
    Utils::SaveData("DataMap.json", map);
    Utils::SaveData("DataMap.json", map);
    root.Put("private/DataMap.json", "{}");
    DataAllStage again;
    Utils::LoadGameData("DataMap.json", again);
    ASSERT_EQ(again.listDataStage.size(), 4u);
    EXPECT_EQ(again.listDataStage[1].status, 1);
    EXPECT_NE(Private("DataMap.json").find("\"listDataStage\":[{"), std::string::npos);
}

// A folder in place of a save is moved aside at the next load, and saving works again.
TEST_F(SaveFaults, AFolderInPlaceOfASaveIsMovedAsideAndSavingWorksAgain) {
    fs::create_directories(root.path() / "private/DataCoin.json");
    EXPECT_EQ(DataCoinBalance(), 1000);
    EXPECT_TRUE(fs::is_directory(root.path() / "private/DataCoin.json.corrupt"));
    EXPECT_TRUE(Utils::SaveData("DataCoin.json", DataCoin(5)));
    EXPECT_EQ(DataCoinBalance(), 5);
}

// A second broken file does not replace the first one set aside.
TEST_F(SaveFaults, EachBrokenFileIsKeptBesideTheEarlierOnes) {
    for (const char* broken : {"first{", "second{", "third{"}) {
        root.Put("private/DataCoin.json", broken);
        DataCoin coin;
        Utils::LoadGameData("DataCoin.json", coin);
    }
    EXPECT_EQ(Private("DataCoin.json.corrupt"), "first{");
    EXPECT_EQ(Private("DataCoin.json.corrupt.2"), "second{");
    EXPECT_EQ(Private("DataCoin.json.corrupt.3"), "third{");
}

// A good file that only cannot be read is neither moved nor replaced.
TEST_F(SaveFaults, AFileThatCannotBeReadIsLeftAlone) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    Utils::SaveData("DataCoin.json", DataCoin(70));
    Utils::SaveData("DataCoin.json", DataCoin(80));
    const fs::path path = root.path() / "private/DataCoin.json";
    fs::permissions(path, fs::perms::none);
    DataCoin coin;
    Utils::LoadGameData("DataCoin.json", coin);
    EXPECT_EQ(coin.coin, 70);
    EXPECT_FALSE(root.Has("private/DataCoin.json.corrupt"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Private("DataCoin.json"), R"({"coin":80,"gem":0})");
}

// A key of another build's that is large (but under the limit) is not
// carried through every later save, each of which would read and write it.
TEST_F(SaveFaults, ALargeUnknownKeyIsDroppedByTheNextSave) {
    const std::string pad(200 * 1024, 'x');
    root.Put("private/DataCoin.json", R"({"coin":3,"gem":1,"small":1,"pad":")" + pad + "\"}");
    EXPECT_EQ(DataCoinBalance(), 3);
    Utils::SaveData("DataCoin.json", DataCoin(4, 1));
    EXPECT_EQ(Private("DataCoin.json"), R"({"coin":4,"gem":1,"small":1})");
    EXPECT_NE(Log::LastProblem().find("\"pad\""), std::string::npos) << Log::LastProblem();
}

// Keys this build does not know (a newer build's) survive its saves.
TEST_F(SaveFaults, UnknownKeysOfTheFileAreKeptBySaves) {
    root.Put("private/DataCoin.json", R"({"coin":3,"gem":1,"ruby":9,"future":{"a":[1]}})");
    DataCoin coin;
    Utils::LoadGameData("DataCoin.json", coin);
    coin.coin = 4;
    Utils::SaveData("DataCoin.json", coin);
    EXPECT_EQ(Private("DataCoin.json"), R"({"coin":4,"gem":1,"ruby":9,"future":{"a":[1]}})");
}

// A crash after the backup was kept but before the new file was renamed in
// leaves the old file in place (it was never missing); a first save cut
// short leaves only its complete temporary file, which is taken.
TEST_F(SaveFaults, ASaveCutShortLeavesTheFileInPlaceOrItsCompleteStagedCopy) {
    Utils::SaveData("DataCoin.json", DataCoin(10));
    Utils::SaveData("DataCoin.json", DataCoin(20));
    EXPECT_EQ(fs::hard_link_count(root.path() / "private/DataCoin.json.bak"), 1u);
    EXPECT_TRUE(root.Has("private/DataCoin.json"));
    EXPECT_FALSE(root.Has("private/DataCoin.json.tmp"));

    fs::remove(root.path() / "private/DataCoin.json");
    root.Put("private/DataCoin.json.tmp", R"({"coin":30,"gem":0})");
    DataCoin coin;
    Utils::LoadGameData("DataCoin.json", coin);
    EXPECT_EQ(coin.coin, 30);
    EXPECT_EQ(Private("DataCoin.json"), R"({"coin":30,"gem":0})");

    // A temporary file cut short is not taken: the backup is.
    fs::remove(root.path() / "private/DataCoin.json");
    root.Put("private/DataCoin.json.tmp", R"({"coin":4)");
    Utils::LoadGameData("DataCoin.json", coin);
    EXPECT_EQ(coin.coin, 10);
}

// Log lines that quote a broken file stay valid UTF-8.
TEST_F(SaveFaults, LogLinesQuotingABrokenFileAreValidUtf8) {
    root.Put("private/DataCoin.json", "{\"coin\":\xff\xfe\x80");
    DataCoin coin;
    Utils::LoadGameData("DataCoin.json", coin);
    const std::string log = Private("gatebreak.log");
    EXPECT_NE(log.find("DataCoin.json"), std::string::npos);
    EXPECT_EQ(log.find('\xff'), std::string::npos);
    EXPECT_EQ(log.find('\x80'), std::string::npos);
}

}  // namespace
}  // namespace gb
