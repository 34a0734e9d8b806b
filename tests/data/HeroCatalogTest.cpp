/*
 * Checks how coins, gems and hero ownership are kept, using real files in a temporary folder. The
 * fixture writes a small catalog into the assets folder, then creates the sound manager and the
 * DataControl under test. The tests set balances or hero files in the private folder, call
 * DataControl, and read back the files, the sounds played and the number of text refreshes.
 * Balances and the list of owned heroes follow the files, while GetHeroUnlock answers from memory,
 * so the two can differ until a reload.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "world/SoundManager.h"

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "data/DataControl.h"
#include "data/HeroInfo.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Storage.h"
#include "support/TempFolder.h"

namespace gb {
namespace {

using testing_support::TempFolder;

// The price goes into the gem field for either currency; isBuyCoin says which one it is paid in.
std::string HeroJson(const std::string& name, int type, bool isBuyCoin, int price) {
    return R"({"template":"Hero)" + name + R"(","heroType":)" + std::to_string(type) + R"(,"nameHero":")" + name +
           R"(","isBuyCoin":)" + (isBuyCoin ? "true" : "false") + R"(,"gem":)" + std::to_string(price) +
           R"(,"fileDataHero":"DataHero)" + name + R"(.json","fileDataSkill":"DataSkill)" + name + R"(.json"})";
}

// Leaves out level, experience and slots, so loading such a file also relies on their defaults.
std::string HeroFile(bool unlocked) { return std::string(R"({"isUnlock":)") + (unlocked ? "true" : "false") + "}"; }

// Three heroes: Titan costs 300 coins, Archer is owned, Blaster costs 50 gems.
class HeroCatalogTest : public ::testing::Test {
protected:
    // The members, Storage among them, are built before this body runs, so the folder is filled
    // afterwards. DataControl comes last, once the catalog files, the sound manager and the
    // refresh hook are in place.
    HeroCatalogTest() {
        root.Put("assets/heroes/HeroesData.json", R"({"listHeroes":["Titan","Archer","Blaster"]})");
        root.Put("assets/heroes/Titan.json", HeroJson("Titan", 2, true, 300));
        root.Put("assets/heroes/Archer.json", HeroJson("Archer", 3, true, 0));
        root.Put("assets/heroes/Blaster.json", HeroJson("Blaster", 4, false, 50));
        for (const char* name : {"Titan", "Archer", "Blaster"}) {
            // Only Archer starts out unlocked.
            root.Put(std::string("assets/Data/DataHero") + name + ".json", HeroFile(std::string(name) == "Archer"));
            root.Put(std::string("assets/Data/DataSkill") + name + ".json", "{}");
        }
        root.Put("assets/Data/DataCoin.json", R"({"coin":0,"gem":0})");
        root.Put("assets/items/ItemCatalog.json", "{}");
        // A sound manager whose every clip is distinct, so the pool players
        // tell which sounds the catalog asked for.
        auto* sound = engine.scene().CreateObject("sound")->AddComponent<SoundManager>();
        // Each clip is named after the number of its type, which lets PlayedClips turn a player's
        // clip back into a TypeClip.
        for (TypeClip t : {TypeClip::buyCoin, TypeClip::buyGem, TypeClip::unlockHero}) {
            auto model = std::make_shared<SoundManager::ClipModel>();
            model->type = t;
            model->clip = std::make_shared<AudioClip>(std::to_string(static_cast<int>(t)), AudioClip::kSampleRate,
                                                      std::vector<float>(4410, 0.1f));
            sound->clips.push_back(model);
        }
        DataControl::refreshCurrencyTexts = [this] { ++refreshes; };
        control = engine.scene().CreateObject("data")->AddComponent<DataControl>();
    }
    ~HeroCatalogTest() override {
        // The hook is static and captures this fixture, so left in place it would count into a
        // destroyed object.
        DataControl::refreshCurrencyTexts = nullptr;
    }

    // Writes the file directly, past DataControl, so it plays no sound and counts no refresh. The
    // next GetDataCoin sees the new values because balances are read from the private file.
    void SetBalance(int coin, int gem) {
        root.Put("private/DataCoin.json", R"({"coin":)" + std::to_string(coin) + R"(,"gem":)" + std::to_string(gem) + "}");
    }

    // Declared first so that the folder is removed last, after the storage and the engine that use
    // it.
    TempFolder root;
    Storage storage{root / "private", root / "assets"};
    Engine engine;
    DataControl* control = nullptr;
    /// The sounds played so far, oldest first (no time passes in these tests,
    /// so every sound takes a fresh pool player).
    std::vector<TypeClip> PlayedClips() const {
        // A player that has been used still holds its clip, so the pool itself serves as the
        // record of what was played.
        std::vector<TypeClip> played;
        for (const AudioPlayer* p : SoundManager::Ins->audioSource)
            if (p->clip()) played.push_back(static_cast<TypeClip>(std::stoi(p->clip()->name())));
        return played;
    }
    void ForgetClips() {
        // Taking the clips away empties that record, so the next check sees only sounds played
        // after this point.
        for (AudioPlayer* p : SoundManager::Ins->audioSource) p->SetClip(nullptr);
    }
    int refreshes = 0;
};

TEST_F(HeroCatalogTest, BalanceChangesNeverGoBelowZeroForEitherCurrency) {
    struct Case {
        int start, amount;
        bool ok;
        int after;
    };
    // Spending down to exactly 0 is allowed, while one coin short is refused and leaves the
    // balance alone. INT_MIN is the amount that has no positive counterpart in an int, so code
    // that negates it to get a cost would overflow.
    const Case cases[] = {
        {500, -500, true, 0},  {499, -500, false, 499}, {7, 3, true, 10},
        {INT_MAX - 1, 5, true, INT_MAX},  // deposits saturate instead of wrapping negative
        {5, INT_MIN, false, 5},
    };
    for (bool coin : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(coin ? "coin " : "gem ") + std::to_string(c.start) + " + " + std::to_string(c.amount));
            // The other currency holds 11, a value that no case ends on, so a write to the wrong
            // balance cannot pass unnoticed.
            SetBalance(coin ? c.start : 11, coin ? 11 : c.start);
            ForgetClips();
            refreshes = 0;
            const bool ok = coin ? DataControl::SaveDataCoin(c.amount, true) : DataControl::SaveDataGem(c.amount, true);
            EXPECT_EQ(ok, c.ok);
            EXPECT_EQ(DataControl::GetDataCoin(coin), c.after);
            EXPECT_EQ(DataControl::GetDataCoin(!coin), 11) << "the other balance must not move";
            // A refused change plays nothing and refreshes nothing; an accepted one does each
            // exactly once, with the sound of its own currency.
            EXPECT_EQ(PlayedClips(), ok ? std::vector<TypeClip>{coin ? TypeClip::buyCoin : TypeClip::buyGem}
                                : std::vector<TypeClip>{});
            EXPECT_EQ(refreshes, ok ? 1 : 0);
        }
    }
}

TEST_F(HeroCatalogTest, ZeroChangeSavesTheFileUnchangedAndSilently) {
    SetBalance(42, 3);
    const std::string before = root.Read("private/DataCoin.json");
    // A change of 0 counts as a success and still refreshes the texts once, though nothing is
    // heard and the file keeps its exact content.
    EXPECT_TRUE(DataControl::SaveDataCoin(0, false));
    EXPECT_EQ(root.Read("private/DataCoin.json"), before);
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(DataControl::GetDataCoin(false), 3);
}

TEST_F(HeroCatalogTest, UnlockingPaysInTheHerosCurrencyOrChangesNothing) {
    // Exactly Titan's price, so the purchase must bring the coins to 0.
    SetBalance(300, 0);
    EXPECT_TRUE(control->UnLockHero(HeroType::Titan));
    EXPECT_EQ(DataControl::GetDataCoin(true), 0);
    // The order matters here: the payment is heard before the unlock.
    EXPECT_EQ(PlayedClips(), (std::vector<TypeClip>{TypeClip::buyCoin, TypeClip::unlockHero}));
    EXPECT_NE(root.Read("private/DataHeroTitan.json").find(R"("isUnlock":true)"), std::string::npos);
    EXPECT_TRUE(control->GetHeroUnlock(HeroType::Titan));

    ForgetClips();
    // One gem short of Blaster's 50, with more than enough coins, so paying from the wrong balance
    // would let the purchase through.
    SetBalance(1000, 49);
    EXPECT_FALSE(control->UnLockHero(HeroType::Blaster));
    EXPECT_EQ(DataControl::GetDataCoin(false), 49);
    EXPECT_EQ(DataControl::GetDataCoin(true), 1000) << "a gem price is never paid in coins";
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_FALSE(control->GetHeroUnlock(HeroType::Blaster));
    EXPECT_EQ(control->FindHeroUnlock(HeroType::Blaster), nullptr);

    // A hero already owned is not sold again.
    EXPECT_TRUE(control->UnLockHero(HeroType::Titan));
    // The call returned true because the hero is owned, yet the 1000 coins are untouched.
    EXPECT_EQ(DataControl::GetDataCoin(true), 1000);

    // A hero missing from the catalog is answered with false, a null pointer or -1, depending on
    // the call, and never by an error.
    EXPECT_FALSE(control->UnLockHero(HeroType::Vanguard));  // not in this catalog
    EXPECT_EQ(control->FindHero(HeroType::Vanguard), nullptr);
    EXPECT_EQ(control->dataHero.GetIndexHero(HeroType::Vanguard), -1);
    EXPECT_FALSE(control->GetHeroUnlock(HeroType::Vanguard));
}

// The price and the hero land together: with the hero file failing (a
// folder squatting on its temporary name), the next start finishes the
// purchase from the journal instead of keeping the price and no hero.
TEST_F(HeroCatalogTest, APurchaseWhoseHeroFileFailsIsFinishedAtTheNextStart) {
    SetBalance(300, 0);
    const std::filesystem::path squatter = root.path() / "private/DataHeroTitan.json.tmp";
    std::filesystem::create_directories(squatter);
    // The purchase already counts as done here, even though the hero's own file could not be
    // written.
    EXPECT_TRUE(control->UnLockHero(HeroType::Titan));
    // The folder has to go before the restart, or writing the hero file would fail again.
    // Constructing a Storage on the same folders is what finishes the journal.
    std::filesystem::remove(squatter);
    { Storage restart(root / "private", root / "assets"); }
    EXPECT_EQ(DataControl::GetDataCoin(true), 0);
    EXPECT_NE(root.Read("private/DataHeroTitan.json").find(R"("isUnlock":true)"), std::string::npos);
}

TEST_F(HeroCatalogTest, OwnedHeroesFollowTheHeroFilesOnDisk) {
    auto names = [this] {
        std::vector<std::string> out;
        // Names are listed in catalog order, not in the order of unlocking: Titan comes before
        // Archer below although it was unlocked later.
        for (HeroInfo* hero : control->FindAllHeroUnlock()) out.push_back(hero->nameHero);
        return out;
    };
    EXPECT_EQ(names(), std::vector<std::string>{"Archer"});
    EXPECT_FALSE(control->GetHeroUnlock(HeroType::Titan));

    // Changes the file behind DataControl's back, which separates the calls that look at the disk
    // from the one that answers from memory.
    root.Put("private/DataHeroTitan.json", HeroFile(true));
    EXPECT_FALSE(control->GetHeroUnlock(HeroType::Titan)) << "the in-memory state changes only on a reload";
    EXPECT_EQ(names(), (std::vector<std::string>{"Titan", "Archer"}));
    // The hero returned is the catalog's own object, not a copy.
    EXPECT_EQ(control->FindHeroUnlock(HeroType::Titan), control->FindHero(HeroType::Titan));
}

TEST_F(HeroCatalogTest, HeroProgressIsSavedAndShortSlotListsStillLoad) {
    HeroInfo* archer = control->FindHero(HeroType::Archer);
    ASSERT_NE(archer, nullptr);
    archer->heroInfo2.slotItems[4] = SlotItem{true, 9};
    // Saves the whole progress record with the new level and experience, so the slot set above and
    // the unlocked state must be in the file as well.
    archer->SaveDataHero(7, 12.5f);

    HeroInfo2 saved;
    // Parsed into a fresh record, so the values can only come from the file and not from the hero
    // in memory.
    ASSERT_TRUE(ParseJson(root.Read("private/DataHeroArcher.json"), saved));
    EXPECT_TRUE(saved.isUnlock);
    EXPECT_EQ(saved.currentLevel, 7);
    EXPECT_FLOAT_EQ(saved.exp, 12.5f);
    EXPECT_TRUE(saved.slotItems[4].isSet);
    EXPECT_EQ(saved.slotItems[4].id, 9);

    // This file has one slot and no level. Loading must bring the level back to its default of 1
    // instead of leaving the 7 saved before, and must still provide the later slots, unset, so
    // that index 5 stays valid.
    root.Put("private/DataHeroArcher.json", R"({"isUnlock":true,"slotItems":[{"isSet":true,"id":3}]})");
    ASSERT_TRUE(archer->LoadHeroInfo2());
    EXPECT_EQ(archer->heroInfo2.currentLevel, 1);
    EXPECT_TRUE(archer->heroInfo2.slotItems[0].isSet);
    EXPECT_FALSE(archer->heroInfo2.slotItems[5].isSet);
}

}  // namespace
}  // namespace gb
