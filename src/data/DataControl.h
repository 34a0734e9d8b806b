// The hero catalog and the currency: finds heroes, buys them, and keeps the
// coin and gem balances of "DataCoin.json", which only ever change here and
// never go below zero. Also holds the item catalog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "data/DataItem.h"
#include "data/HeroesData.h"
#include "platform/scene/Component.h"

namespace gb {

class DataControl : public Behaviour {
public:
    DataItem dataItem;
    HeroesData dataHero;

    /// Packed catalogs read when the behaviour is created.
    std::string heroCatalogFolder = "heroes";
    std::string itemCatalogResource = "items/ItemCatalog";

    /// Redraws the home page's coin and gem texts after every change of the
    /// balance; the home page sets it.
    static inline std::function<void()> refreshCurrencyTexts;

    /// Reads both catalogs and every hero's two save files (creating them
    /// from their packed defaults). Runs on creation; tests may call it again.
    void LoadCatalogs();

    /// The first hero of `typeHero`, or null.
    HeroInfo* FindHero(HeroType typeHero);
    HeroInfo* LoadDataHero(HeroType typeHero) { return FindHero(typeHero); }
    /// Whether the hero is owned, by its last loaded hero file; false for an unknown hero.
    bool GetHeroUnlock(HeroType typeHero);
    /// The hero if its last loaded hero file says it is owned, else null.
    HeroInfo* FindHeroUnlock(HeroType typeHero);
    /// Reloads every hero file and returns the owned heroes in catalog order.
    std::vector<HeroInfo*> FindAllHeroUnlock();
    /// Buys the hero for its price in coins or gems. False, changing
    /// nothing, when the balance is too small or the hero is unknown.
    bool UnLockHero(HeroType heroType);

    /// Adds a signed amount to the coin balance and saves. A withdrawal
    /// larger than the balance is refused (false, nothing saved or played).
    static bool SaveDataCoin(int coin, bool isPlayAudio);
    /// The same for gems.
    static bool SaveDataGem(int gem, bool isPlayAudio);
    /// The coin balance if `coin`, else the gem balance, read from the file.
    static int GetDataCoin(bool coin);

    /// The one place this class makes a sound.
    static void PlayClip(TypeClip clip);

protected:
    void OnCreated() override;
};

}  // namespace gb
