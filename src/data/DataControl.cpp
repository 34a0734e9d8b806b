/*
 * Loads the hero and item catalogs, finds and sells heroes, and changes the coin and gem balances.
 * Hero pointers handed out point into `dataHero.listHeroes`, and ownership is as fresh as that
 * hero's last LoadHeroInfo2. Balances are not kept in memory: each read or change loads the coin
 * file again. A purchase withdraws its price through the same balance change as other spending,
 * and marks the hero only once that succeeds.
 */
#include "data/DataControl.h"

#include <limits>

#include "core/Config.h"
#include "data/DataCoin.h"
#include "data/DataHooks.h"
#include "data/Utils.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

enum class Currency { coin, gem };

// Both balances follow one rule: deposits always succeed (saturating rather
// than wrapping), withdrawals only when the balance covers them.
bool ChangeBalance(Currency currency, int amount, bool isPlayAudio) {
    DataCoin data;
    try {
        Utils::LoadGameData(Config::DATA_COIN, data);
    } catch (const DataLoadError&) {
        // Nothing is saved without a loaded balance, so the zeros in `data` cannot replace the
        // stored amounts.
        return false;
    }
    int& balance = currency == Currency::coin ? data.coin : data.gem;
    if (amount >= 0) {
        // Compares against the room left because the sum itself could overflow: a balance of
        // 2147483000 plus 1000 stops at 2147483647.
        balance = balance > std::numeric_limits<int>::max() - amount ? std::numeric_limits<int>::max()
                                                                      : balance + amount;
    } else {
        // -(long long) so that the most negative int cannot overflow.
        if (static_cast<long long>(balance) < -static_cast<long long>(amount)) return false;
        balance += amount;
    }
    if (isPlayAudio) DataControl::PlayClip(currency == Currency::coin ? TypeClip::buyCoin : TypeClip::buyGem);
    Utils::SaveData(Config::DATA_COIN, data);
    // Comes after the save because GetDataCoin reads the file, not this copy.
    if (DataControl::refreshCurrencyTexts) DataControl::refreshCurrencyTexts();
    return true;
}

}  // namespace

void DataControl::OnCreated() { LoadCatalogs(); }

void DataControl::LoadCatalogs() {
    dataHero.LoadPacked(heroCatalogFolder);
    dataItem.LoadPacked(itemCatalogResource);
    // By reference, so the loaded progress lands in the catalog entries that FindHero returns.
    for (HeroInfo& hero : dataHero.listHeroes) {
        hero.LoadHeroInfo2();
        hero.LoadDataSkill2();
    }
}

HeroInfo* DataControl::FindHero(HeroType typeHero) {
    const int i = dataHero.GetIndexHero(typeHero);
    return i < 0 ? nullptr : &dataHero.listHeroes[static_cast<size_t>(i)];
}

bool DataControl::GetHeroUnlock(HeroType typeHero) {
    const HeroInfo* hero = FindHero(typeHero);
    return hero && hero->heroInfo2.isUnlock;
}

HeroInfo* DataControl::FindHeroUnlock(HeroType typeHero) {
    HeroInfo* hero = FindHero(typeHero);
    return hero && hero->heroInfo2.isUnlock ? hero : nullptr;
}

std::vector<HeroInfo*> DataControl::FindAllHeroUnlock() {
    std::vector<HeroInfo*> owned;
    for (HeroInfo& hero : dataHero.listHeroes) {
        hero.LoadHeroInfo2();
        if (hero.heroInfo2.isUnlock) owned.push_back(&hero);
    }
    return owned;
}

bool DataControl::UnLockHero(HeroType heroType) {
    HeroInfo* hero = FindHero(heroType);
    if (!hero) {
        Log::Warning("UnLockHero: no hero ", static_cast<int>(heroType), " in the catalog");
        return false;
    }
    // The price and the hero land together or not at all.
    Storage::Group trade(Storage::Get());
    // Reloads first, so the ownership check below sees the saved state and not an older copy.
    hero->LoadHeroInfo2();
    // Charging again for a hero the player owns would only lose currency.
    if (hero->heroInfo2.isUnlock) {
        Log::Warning("UnLockHero: ", hero->nameHero, " is already owned; nothing charged");
        return true;
    }
    // `gem` holds the price in either currency; `isBuyCoin` picks the balance. It is negated to
    // make a withdrawal, so a price of 300 is passed as -300.
    const bool paid = hero->isBuyCoin ? SaveDataCoin(-hero->gem, true) : SaveDataGem(-hero->gem, true);
    if (!paid) return false;
    PlayClip(TypeClip::unlockHero);
    hero->heroInfo2.isUnlock = true;
    hero->SaveHeroInfo2();
    return true;
}

bool DataControl::SaveDataCoin(int coin, bool isPlayAudio) { return ChangeBalance(Currency::coin, coin, isPlayAudio); }

bool DataControl::SaveDataGem(int gem, bool isPlayAudio) { return ChangeBalance(Currency::gem, gem, isPlayAudio); }

int DataControl::GetDataCoin(bool coin) {
    DataCoin data;
    try {
        Utils::LoadGameData(Config::DATA_COIN, data);
    } catch (const DataLoadError&) {
        // Zero therefore means either an empty balance or a file that could not be loaded.
        return 0;
    }
    return coin ? data.coin : data.gem;
}

void DataControl::PlayClip(TypeClip clip) {
    if (DataHooks::playClip) DataHooks::playClip(clip);
}

}  // namespace gb
