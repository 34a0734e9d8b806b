/*
 * Checks the path of a text from the language files to the screen, along with the CSV, dictionary
 * and device helpers beside it. LanguageData parses key and text lines, LanguageManager picks a
 * language from the stored choice or the device, and Localize hands the strings to attached texts
 * and listeners. The manager tests run in a HeadlessWorld and steer the device language through
 * environment variables, which the fixture saves and restores. The last test compares the two
 * shipped files with each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>

#include "data/CSVReader.h"
#include "data/DataItem.h"
#include "data/LanguageData.h"
#include "data/LanguageManager.h"
#include "data/Localize.h"
#include "data/SerializableDictionary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Device.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiText.h"
#include "screens/GrowthTexts.h"
#include "support/HeadlessWorld.h"

namespace gb {
namespace {

using testing_support::HeadlessWorld;

TEST(LanguageDataTest, LinesSplitAtTheFirstSeparatorAndTrim) {
    LanguageData data;
    // A tab separates key and text as well as an equals sign does, and the first one found counts,
    // so "a = b=c" gives "b=c". Lines with no separator or with an empty key, such as "\tx" and
    // "=empty key", are dropped, which leaves title, a and t.
    data.SetData(std::string_view("title=Hello\\nWorld\r\n a = b=c \n\nno separator\n\tx\n=empty key\r\nt\tTabbed\n"));
    const auto& s = data.GetData();
    EXPECT_EQ(s.at("title"), "Hello\\nWorld");  // the break is made when shown
    EXPECT_EQ(s.at("a"), "b=c");
    EXPECT_EQ(s.at("t"), "Tabbed");
    EXPECT_EQ(s.count("no separator"), 0u);
    EXPECT_EQ(s.size(), 3u);
    data.SetData(std::nullopt);  // no data leaves the strings alone
    EXPECT_EQ(data.GetData().size(), 3u);
}

TEST(LanguageDataTest, DuplicateKeyStopsLoadingWithItsName) {
    LanguageData data;
    try {
        // Lines are stored as they are read: "two" is in before the second "one" throws, and
        // "three" is never reached. A caller that catches the error is left with a partly filled
        // table.
        data.SetData(std::string_view("one=1\ntwo=2\none=again\nthree=3\n"));
        FAIL() << "a duplicate key must stop the loading";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error Key: one");
    }
    EXPECT_EQ(data.GetData().count("two"), 1u);
    EXPECT_EQ(data.GetData().count("three"), 0u);
}

TEST(CSVReaderTest, RowsColumnsAndPipesForCommas) {
    // Mixes the line ends \r\n, \r and \n\r with a blank line. The row with an empty id is skipped
    // and the field beyond the last column is ignored, so three rows remain.
    const std::string csv = "id,name,note\r\n1,\"x|y\",plain\n\n,skipped,row\r2,b\n\r3,c,d,extra";
    const auto rows = CSVReader::Read(csv);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("name"), "x,y");
    EXPECT_EQ(rows[1].at("id"), "2");
    EXPECT_EQ(rows[1].count("note"), 0u);  // fewer fields than columns
    EXPECT_EQ(rows[2].at("note"), "d");
    EXPECT_TRUE(CSVReader::Read("only,a,header").empty());

    // ReadPro gives columns instead of rows. Unlike Read, it keeps a row whose first field is
    // empty, so column "a" holds "1" and "".
    const auto columns = CSVReader::ReadPro("a,b,a\n1,2,3\n,4,5\n");
    EXPECT_EQ(columns.at("a"), (std::vector<std::string>{"1", ""}));  // the first "a" column only
    EXPECT_EQ(columns.at("b"), (std::vector<std::string>{"2", "4"}));
}

TEST(SerializableDictionaryTest, RoundTripAndMismatchedLists) {
    DictionaryOfStringAndString d;
    EXPECT_EQ(d.ToString(), "Empty!");
    d["b"] = "2";
    d["a"] = "1";
    d.OnBeforeSerialize();
    // The keys come out sorted, although "b" was put in first.
    EXPECT_EQ(d.keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.ToString(), "a:1&b:2");
    // Leaves two keys against one value, which the rebuild must refuse instead of pairing what it
    // can.
    d.values.pop_back();
    try {
        d.OnAfterDeserialize();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "there are 2 keys and 1 values after deserialization. Make sure that both key and value types are "
                  "serializable.");
    }
}

// An unset or empty variable passes the choice on to the next one. "C" and "POSIX" end the search
// with no language, so "C.UTF-8" in the first place gives "" even with "vi" in the last.
TEST(DeviceTest, LanguageCodeFollowsTheLocaleVariablesInOrder) {
    struct Case {
        const char *all, *messages, *lang, *code;
    };
    const Case cases[] = {
        {nullptr, nullptr, "vi_VN.UTF-8", "vi"}, {"", "en_GB.UTF-8", "vi_VN", "en"}, {"de_DE", "vi", "vi", "de"},
        {nullptr, nullptr, nullptr, ""},         {"C.UTF-8", nullptr, "vi", ""},     {nullptr, nullptr, "POSIX", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Device::LanguageCodeFrom(c.all, c.messages, c.lang), c.code) << c.lang;
}

TEST(DeviceTest, OpenUrlStartsTheOpenerWithoutAShell) {
    const std::string saved = Device::opener;
    // The command "true" succeeds whatever its arguments are, so the first call depends just on
    // the address being accepted and the program starting. A file address is refused with the same
    // opener, and an opener that does not exist gives false. The opener is static, so the old one
    // is put back for later tests.
    Device::opener = "true";
    EXPECT_TRUE(Device::OpenUrl("https://example.invalid/app?id=x;rm -rf ~"));
    EXPECT_FALSE(Device::OpenUrl("file:///etc/passwd"));
    Device::opener = "/nonexistent/opener";
    EXPECT_FALSE(Device::OpenUrl("https://example.invalid/"));
    Device::opener = saved;
}

// The manager against the shipped files, in a world whose device language
// each case sets.
class LanguageManagerTest : public ::testing::Test {
protected:
    // LC_ALL and LC_MESSAGES rank above LANG, so values from the machine running the tests would
    // override what a case sets.
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
    }
    // Unset variables are removed again instead of being set to empty. The current language is
    // static and would otherwise carry over into the next test.
    void TearDown() override {
        for (auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        Localize::currentLanguage = LanguageType::Unknown;
    }
    // The strings are loaded before a language is chosen. The component belongs to the world's
    // scene, so the pointer must not be used after that world is gone.
    LanguageManager* Start(HeadlessWorld& w) {
        GameObject* o = w.scene().CreateObject("Language");
        auto* m = o->AddComponent<LanguageManager>();
        m->LoadAllLanguages();
        m->InitLanguage(&Localize::All());
        return m;
    }
    // An empty optional marks a variable that was not set, as opposed to one set to an empty text.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(LanguageManagerTest, FirstStartTakesTheDeviceLanguageAndCountsItChosenHalfASecondLater) {
    struct Case {
        const char* lang;
        LanguageType expected;
    };
    // French has no language file here and ends up as English.
    for (const Case c : {Case{"en_US.UTF-8", LanguageType::English}, Case{"vi_VN.UTF-8", LanguageType::Vietnamese},
                         Case{"fr_FR.UTF-8", LanguageType::English}}) {
        HeadlessWorld w;
        // Must come before Start, which reads the device language.
        setenv("LANG", c.lang, 1);
        LanguageManager* m = Start(w);
        EXPECT_EQ(m->selectedLanguage, c.expected) << c.lang;
        // The language is stored at once, but the flag that marks it as chosen waits: 20 steps are
        // too few for the delay and 40 are enough.
        EXPECT_EQ(w.settings.GetInt("SelectedLanguage"), static_cast<int>(c.expected));
        EXPECT_FALSE(w.settings.HasKey("IsSelectedLanguage"));
        w.Step(20);
        EXPECT_FALSE(w.settings.HasKey("IsSelectedLanguage"));
        w.Step(20);
        EXPECT_EQ(w.settings.GetInt("IsSelectedLanguage"), 1);
    }
}

TEST_F(LanguageManagerTest, StoredChoiceWinsAndAnUnsupportedOneFallsBackToEnglish) {
    {
        HeadlessWorld w;
        // The device language is the opposite of the expected one in both blocks, so the result
        // cannot come from it by accident.
        setenv("LANG", "en_US.UTF-8", 1);
        w.settings.SetInt("IsSelectedLanguage", 1);
        w.settings.SetInt("SelectedLanguage", 1);
        EXPECT_EQ(Start(w)->selectedLanguage, LanguageType::Vietnamese);
    }
    {
        HeadlessWorld w;
        setenv("LANG", "vi_VN.UTF-8", 1);
        w.settings.SetInt("IsSelectedLanguage", 1);
        // Here 1 stands for Vietnamese and 2 for English, while 7 is no supported language. The
        // fallback is also written back, so the stored 7 becomes 2.
        w.settings.SetInt("SelectedLanguage", 7);
        EXPECT_EQ(Start(w)->selectedLanguage, LanguageType::English);
        EXPECT_EQ(w.settings.GetInt("SelectedLanguage"), 2);
    }
}

TEST_F(LanguageManagerTest, TextsFollowTheLanguageShownOrNot) {
    HeadlessWorld w;
    GameObject* canvas = w.scene().CreateObject("Canvas");
    canvas->AddComponent<UiCanvas>();
    GameObject* shown = UiCanvas::CreateElement(w.scene(), "Shown", canvas);
    auto* shownText = shown->AddComponent<UiText>();
    shownText->SetText("authored");
    GameObject* hidden = UiCanvas::CreateElement(w.scene(), "Hidden", canvas);
    // Switched off before its text is added, so the text stays empty through the language change
    // and is filled in when the object is enabled.
    hidden->SetActive(false);
    auto* hiddenText = hidden->AddComponent<UiText>();
    // Texts may be attached before any language is loaded; starting the manager then fills them
    // in.
    Localize::Attach(shownText, "win.home");
    Localize::Attach(hiddenText, "pause.title");
    auto* unknown = UiCanvas::CreateElement(w.scene(), "Unknown", canvas)->AddComponent<UiText>();
    unknown->SetText("kept");
    // A key with no string leaves the text as it was instead of blanking it.
    Localize::Attach(unknown, "no.such.key");

    LanguageManager* m = Start(w);
    EXPECT_EQ(shownText->text(), "Home");
    int calls = 0;
    // Added after Start, so the one call counted below comes from the switch to Vietnamese and not
    // from the first language. The id is needed to remove the listener.
    const int id = Localize::AddLanguageListener([&] { ++calls; });
    m->SetLanguage(LanguageType::Vietnamese);
    EXPECT_EQ(shownText->text(), "Trang chủ");
    EXPECT_EQ(unknown->text(), "kept");
    EXPECT_EQ(hiddenText->text(), "");
    hidden->SetActive(true);
    EXPECT_EQ(hiddenText->text(), "TẠM DỪNG");
    EXPECT_EQ(calls, 1);
    Localize::RemoveLanguageListener(id);
    EXPECT_EQ(Localize::GetLocalizedString("ads.blurb"), "Năm anh hùng. Cổng vô tận.\nChạm Đóng để trở lại trận đấu.");
    EXPECT_EQ(Localize::GetLocalizedString("missing"), "");
    EXPECT_EQ(Localize::Format("pause.level", "", {"3", "2"}), "Màn 3 - Ải 2");
    // The second argument is the fallback pattern, used when the key has no string; its
    // placeholders are filled in the same way.
    EXPECT_EQ(Localize::Format("missing", "Lv.{0} - Stage {1}", {"3", "2"}), "Lv.3 - Stage 2");
    // Formatting into a kept buffer gives the same texts, line breaks and missing arguments included.
    std::string into = "old text, longer than the new";
    for (const char* key : {"pause.level", "ads.blurb", "missing"}) {
        // {2} has no argument here, and the buffer starts with longer text, so leftovers from the
        // previous content would show up as a difference.
        Localize::FormatInto(into, key, "Lv.{0} - Stage {1} {2}", {"3", "2"});
        EXPECT_EQ(into, Localize::Format(key, "Lv.{0} - Stage {1} {2}", {"3", "2"})) << key;
    }
}

// Item names come from the catalog in English; the screens show them in the
// player's language, so every catalog name needs its key.
TEST_F(LanguageManagerTest, EveryCatalogItemNameShowsInThePlayersLanguage) {
    HeadlessWorld w;
    DataItem catalog;
    ASSERT_TRUE(catalog.LoadPacked());
    LanguageManager* m = Start(w);
    m->SetLanguage(LanguageType::Vietnamese);
    int names = 0;
    auto check = [&](const auto& list) {
        for (const auto& item : list) {
            ++names;
            // ItemName returns the name itself when it finds no translation, so an unchanged name
            // means a missing key.
            EXPECT_NE(GrowthTexts::ItemName(item.nameItem), item.nameItem) << item.nameItem;
        }
    };
    check(catalog.listWeapon);
    check(catalog.listRing);
    check(catalog.listShield);
    check(catalog.listArmor);
    check(catalog.listCrytal);
    // Keeps the check from passing on empty catalog lists.
    EXPECT_GT(names, 50);
    EXPECT_EQ(GrowthTexts::ItemName("Worn Sword"), "Kiếm Cũ");
    EXPECT_EQ(GrowthTexts::ItemName("No Such Thing"), "No Such Thing");
    m->SetLanguage(LanguageType::English);
    EXPECT_EQ(GrowthTexts::ItemName("Worn Sword"), "Worn Sword");
}

// Both shipped files hold the same keys, no empty text, the same number
// placeholders, and Vietnamese that is really written in Vietnamese.
TEST(LanguageFilesTest, EnglishAndVietnameseMatch) {
    HeadlessWorld w;
    LanguageData en, vi;
    // A file that cannot be read becomes an empty text, and the size check below then stops the
    // test for the English one.
    en.SetData(w.storage.ReadPacked(LanguageData::FileFor(LanguageType::English)).value_or(""));
    vi.SetData(w.storage.ReadPacked(LanguageData::FileFor(LanguageType::Vietnamese)).value_or(""));
    ASSERT_GT(en.GetData().size(), 100u);
    // Matches {digit}, * and @. They are collected in a multiset, so a translation may reorder
    // them but must use each one equally often.
    const std::regex placeholder(R"(\{\d\}|\*|@)");
    auto marks = [&](const std::string& s) {
        std::multiset<std::string> out;
        for (auto it = std::sregex_iterator(s.begin(), s.end(), placeholder); it != std::sregex_iterator(); ++it)
            out.insert(it->str());
        return out;
    };
    int withDiacritics = 0;
    for (const auto& [key, text] : en.GetData()) {
        ASSERT_EQ(vi.GetData().count(key), 1u) << "missing in Vietnamese: " << key;
        const std::string& v = vi.GetData().at(key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_FALSE(v.empty()) << key;
        EXPECT_EQ(marks(text), marks(v)) << key;
        // The bytes are read as unsigned because a plain char may be negative and would then never
        // reach 0x80. In UTF-8 such bytes belong to characters outside ASCII. The break counts
        // each text once, however many it holds.
        for (unsigned char c : v)
            if (c >= 0x80) {
                ++withDiacritics;
                break;
            }
    }
    // The loop above finds keys missing in Vietnamese; this one finds keys that exist in
    // Vietnamese alone.
    for (const auto& [key, text] : vi.GetData()) EXPECT_EQ(en.GetData().count(key), 1u) << "missing in English: " << key;
    // Names and numbers may be plain ASCII, so more than half of the texts is asked for and not
    // all.
    EXPECT_GT(withDiacritics, static_cast<int>(en.GetData().size()) / 2);
}

}  // namespace
}  // namespace gb
