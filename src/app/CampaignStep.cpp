/*
 * Does what a player would do between two levels and prints the result as one line of JSON.
 * Rewards are claimed first; then one kind and grade of item may be thrown away; with growth on,
 * the hero puts on the best items, the rest are sold and the coins go into upgrades. The steps
 * share the saved game rather than objects in memory, so they load the bag or the hero again
 * before relying on them. Gains in coins and gems are measured as differences of the saved
 * balance.
 */
#include "app/CampaignStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/Sandbox.h"
#include "core/Config.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "data/DataControl.h"
#include "data/DataItem2.h"
#include "data/HeroGrowth.h"
#include "data/HeroInfo.h"
#include "data/Utils.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "screens/Equip.h"
#include "screens/Gift.h"
#include "screens/Quest.h"

namespace gb {

namespace {

// A DataLoadError is swallowed, so with no readable save the callers work on whatever the default
// bag holds.
DataItem2 LoadBag() {
    DataItem2 bag;
    try {
        Utils::LoadGameData(Config::DATA_ITEM, bag);
    } catch (const DataLoadError&) {
    }
    return bag;
}

// Picks the items first and changes the hero afterwards. Only free items and the hero's own are
// candidates, so no other hero is stripped.
void WearTheBest(const DataItem& catalog, HeroInfo& hero, CampaignStepReport& report) {
    hero.LoadHeroInfo2();
    const DataItem2 bag = LoadBag();
    // Reads the hero's slots at each call, so the equip loop at the end sees them as they are
    // after the removals.
    auto worn = [&](int id) {
        for (const SlotItem& s : hero.heroInfo2.slotItems)
            if (s.isSet && s.id == id) return true;
        return false;
    };
    struct Candidate {
        int id;
        float atk, hp, crit;
    };
    std::vector<Candidate> candidates;
    for (const ItemInfo& item : bag.listItem) {
        if (item.isEquip && !worn(item.id)) continue;  // another hero's
        // An item the catalog does not know never becomes a candidate; if the hero wears it, it
        // counts as not chosen and is taken off below.
        if (const BaseItemInfo* info = HeroGrowth::CatalogOf(catalog, item))
            candidates.push_back({item.id, GameManager::GetDamage(item.level, info->atkStart),
                                  GameManager::GetDamage(item.level, info->hpStart),
                                  GameManager::GetDamage(item.level, info->critStart)});
    }
    // One at a time, the item that raises attack x (1 + critical rate) x hit
    // points the most: damage dealt and damage taken both decide a fight.
    const int level = hero.heroInfo2.currentLevel;
    float atk = GameManager::GetDamage(level, hero.attackStart);
    float hp = GameManager::GetDamage(level, hero.hpStart);
    float crit = 0.0f;
    std::vector<Candidate> best;
    while (best.size() < HeroInfo2::kSlotCount && !candidates.empty()) {
        auto pick = candidates.begin();
        // Below any product of non-negative stats, so even a power of 0 gets picked.
        float pickPower = -1.0f;
        for (auto it = candidates.begin(); it != candidates.end(); ++it) {
            // With attack 100, hit points 1000 and no critical rate, +20 attack gives 120000,
            // +0.25 critical 125000 and +150 hit points 115000, so the critical item goes first.
            // In the next round attack gives 150000 against 143750 for hit points. On a tie the
            // earlier item stays.
            const float power = (atk + it->atk) * (1.0f + crit + it->crit) * (hp + it->hp);
            if (power > pickPower) pickPower = power, pick = it;
        }
        // The gains count before the next round, because the three factors multiply and each pick
        // changes what the others are worth.
        atk += pick->atk;
        hp += pick->hp;
        crit += pick->crit;
        // Copied before the erase, which makes the iterator invalid.
        best.push_back(*pick);
        candidates.erase(pick);
    }
    candidates = best;
    auto chosen = [&](int id) {
        return std::any_of(candidates.begin(), candidates.end(), [id](const Candidate& c) { return c.id == id; });
    };
    // Taking off comes before putting on, so that slots are free for the new items. An item both
    // worn and chosen is left alone and counted in neither total.
    for (int slot = 0; slot < HeroInfo2::kSlotCount; ++slot) {
        const SlotItem s = hero.heroInfo2.slotItems[static_cast<size_t>(slot)];
        if (s.isSet && !chosen(s.id) && HeroGrowth::RemoveItem(hero, slot) == HeroGrowth::Outcome::done)
            ++report.removed;
    }
    for (const Candidate& c : candidates)
        if (!worn(c.id) && HeroGrowth::EquipItem(hero, c.id) == HeroGrowth::Outcome::done) ++report.equipped;
}

// Sells by kind and grade, as SellItems does: three free items of two grades make two calls. It
// has to follow WearTheBest, or the items about to be worn would be sold.
void SellTheRest(const DataItem& catalog, CampaignStepReport& report) {
    const DataItem2 bag = LoadBag();
    std::vector<std::pair<TypeItem, TypeItemDetail>> grades;
    for (const ItemInfo& item : bag.listItem) {
        const auto grade = std::make_pair(item.typeItem, item.typeItemDetail);
        if (!item.isEquip && std::find(grades.begin(), grades.end(), grade) == grades.end()) grades.push_back(grade);
    }
    for (const auto& [kind, grade] : grades) {
        const int before = DataControl::GetDataCoin(true);
        report.sold += HeroGrowth::SellItems(catalog, kind, grade, HeroGrowth::CountUnequipped(kind, grade));
        report.coinsFromSales += DataControl::GetDataCoin(true) - before;
    }
}

// Buys the cheapest upgrade again and again, item or skill. With 450 coins, an item at 300 and a
// skill at 200, the skill is bought and 250 remain; if its next level costs 260, the loop ends.
void SpendOnUpgrades(const DataItem& catalog, HeroInfo& hero, CampaignStepReport& report) {
    for (;;) {
        hero.LoadHeroInfo2();
        int bestCost = -1;
        int bestItem = 0;
        int bestSkill = -1;
        for (const SlotItem& s : hero.heroInfo2.slotItems) {
            if (!s.isSet) continue;
            const int cost = HeroGrowth::ItemUpgradeCost(catalog, s.id);
            // A negative cost means there is nothing to buy here, and a negative bestCost that
            // nothing has been found yet.
            if (cost >= 0 && (bestCost < 0 || cost < bestCost)) bestCost = cost, bestItem = s.id;
        }
        for (int i = 0; i < static_cast<int>(hero.dataSkill.listSkill.size()); ++i) {
            const int cost = HeroGrowth::SkillUpgradeCost(hero, i);
            // Setting bestSkill is what turns the purchase below into a skill upgrade. At equal
            // cost the item, looked at first, wins.
            if (cost >= 0 && (bestCost < 0 || cost < bestCost)) bestCost = cost, bestItem = 0, bestSkill = i;
        }
        // If the cheapest is out of reach, so is everything else.
        if (bestCost < 0 || bestCost > DataControl::GetDataCoin(true)) return;
        const HeroGrowth::Outcome outcome =
            bestSkill >= 0 ? HeroGrowth::UpgradeSkill(hero, bestSkill) : HeroGrowth::UpgradeItem(catalog, bestItem);
        // A refused upgrade would be found again as the cheapest in the next round, without end.
        if (outcome != HeroGrowth::Outcome::done) return;
        report.coinsSpent += bestCost;
        ++(bestSkill >= 0 ? report.skillUpgrades : report.itemUpgrades);
    }
}

// Claims every quest whose target is reached, as its row's Claim does; a
// claim may complete the daily quest of claiming, so until none is left.
void ClaimQuests(Quest& quest, CampaignStepReport& report) {
    // Ends only because answering the event marks the quest completed in the saved data; otherwise
    // the same quest would be found each time.
    for (bool claimed = true; claimed;) {
        claimed = false;
        quest.LoadData();
        for (const Achievement& a : quest.dataAchievement.listAchievement) {
            if (!a.isReward || a.isCompleted) continue;
            EventDispatcher::Instance().PostEvent(EventID::Reward, a.typeQuest);
            ++report.questsClaimed;
            claimed = true;
            break;  // the claim changed the file; look again
        }
    }
}

void ClaimGiftDays(Gift& gift, CampaignStepReport& report) {
    gift.SetData();
    // Days count from 0, so three unlocked days are 0, 1 and 2; the second bound holds when more
    // days are unlocked than there are gifts.
    for (int i = 0; i < Gift::UnlockedDays() && i < Gift::kDays; ++i) {
        if (Gift::IsClaimed(i)) continue;
        gift.OnClickBtnRecieve(i);
        ++report.giftDaysClaimed;
    }
}

// Takes matching items off this hero first, since RemoveUnequipped passes over worn ones. Those
// worn by other heroes stay.
void ThrowAway(HeroInfo& hero, TypeItem kind, TypeItemDetail grade, CampaignStepReport& report) {
    hero.LoadHeroInfo2();
    const DataItem2 before = LoadBag();
    for (int slot = 0; slot < HeroInfo2::kSlotCount; ++slot) {
        const SlotItem s = hero.heroInfo2.slotItems[static_cast<size_t>(slot)];
        const ItemInfo* item = s.isSet ? before.FindItemById(s.id) : nullptr;
        if (item && item->typeItem == kind && item->typeItemDetail == grade) HeroGrowth::RemoveItem(hero, slot);
    }
    // Loaded again because the first copy still shows the items just taken off as worn; saving
    // that one would undo the removals.
    DataItem2 bag = LoadBag();
    // The size of the whole list as the limit means all that match.
    const int gone = bag.RemoveUnequipped(kind, grade, static_cast<int>(bag.listItem.size()));
    if (gone > 0) Utils::SaveData(Config::DATA_ITEM, bag);
    report.thrownAway += gone;
}

}  // namespace

CampaignStepReport RunCampaignPolicy(Scene& scene, DataControl& control, HeroInfo& hero,
                                     const CampaignPolicy& policy) {
    CampaignStepReport report;
    const int coins = DataControl::GetDataCoin(true), gems = DataControl::GetDataCoin(false);
    // Built as the menus build them; hidden, they only count and pay.
    GameObject* root = scene.CreateObject("CampaignRewards");
    Quest* quest = Quest::Create(scene, root);
    // Done before the first claim, since ClaimQuests reaches the quest through posted events, not
    // by a call.
    quest->RegisterQuest();
    ClaimGiftDays(*Gift::Create(scene, root), report);
    ClaimQuests(*quest, report);
    report.coinsFromRewards = DataControl::GetDataCoin(true) - coins;
    report.gemsFromRewards = DataControl::GetDataCoin(false) - gems;
    // Comes after the rewards, so a matching item from a gift goes too, and before WearTheBest, so
    // the hero cannot put one on.
    if (policy.withoutGrade != TypeItemDetail::None)
        ThrowAway(hero, policy.withoutKind, policy.withoutGrade, report);
    // Without growth the counts of the later steps keep their initial values.
    if (!policy.growth) return report;

    WearTheBest(control.dataItem, hero, report);
    SellTheRest(control.dataItem, report);
    // The sales may have reached a quest's target: claimed before spending.
    const int coinsBeforeSales = DataControl::GetDataCoin(true), gemsBeforeSales = DataControl::GetDataCoin(false);
    ClaimQuests(*quest, report);
    report.coinsFromRewards += DataControl::GetDataCoin(true) - coinsBeforeSales;
    report.gemsFromRewards += DataControl::GetDataCoin(false) - gemsBeforeSales;
    // Last, so that the coins from the sales and from the quests they completed can be spent as
    // well.
    SpendOnUpgrades(control.dataItem, hero, report);
    return report;
}

int RunCampaignStep(AppServices& services) {
    const CommandLine& cl = services.commandLine();
    Scene& scene = services.engine().scene();
    DataControl* control = scene.CreateObject("DataControl")->AddComponent<DataControl>();
    HeroInfo* hero = control->FindHero(HeroTypeFromName(cl.hero.empty() ? "Archer" : cl.hero));
    if (!hero) {
        std::fprintf(stderr, "gatebreak: campaign step: no hero %s in the hero catalog\n", cl.hero.c_str());
        return 1;
    }
    CampaignPolicy policy;
    policy.growth = !cl.noGrowth;
    if (!cl.withoutItem.empty()) CommandLine::ParseItemKindGrade(cl.withoutItem, &policy.withoutKind, &policy.withoutGrade);
    const CampaignStepReport report = RunCampaignPolicy(scene, *control, *hero, policy);

    // Serves only to add up the hero's totals and list the worn items, after the policy has made
    // its changes.
    Equip equip;
    equip.dataItem = &control->dataItem;
    equip.SetData(*hero);
    hero->LoadDataSkill2();
    nlohmann::ordered_json j;
    j["hero"] = hero->nameHero;
    j["heroLevel"] = hero->heroInfo2.currentLevel;
    j["exp"] = hero->heroInfo2.exp;
    // Rounded to two decimals, 123.456 to 123.46; the critical rate is a fraction and keeps four,
    // 0.12346 becoming 0.1235.
    j["heroAttack"] = std::round(equip.totalAtk * 100.0f) / 100.0f;
    j["heroHp"] = std::round(equip.totalHp * 100.0f) / 100.0f;
    j["heroCrit"] = std::round(equip.totalCrit * 10000.0f) / 10000.0f;
    j["coins"] = DataControl::GetDataCoin(true);
    j["gems"] = DataControl::GetDataCoin(false);
    j["coinsFromRewards"] = report.coinsFromRewards;
    j["gemsFromRewards"] = report.gemsFromRewards;
    j["giftDaysClaimed"] = report.giftDaysClaimed;
    j["questsClaimed"] = report.questsClaimed;
    j["thrownAway"] = report.thrownAway;
    j["equipped"] = report.equipped;
    j["removed"] = report.removed;
    j["sold"] = report.sold;
    j["coinsFromSales"] = report.coinsFromSales;
    j["itemUpgrades"] = report.itemUpgrades;
    j["skillUpgrades"] = report.skillUpgrades;
    j["coinsSpent"] = report.coinsSpent;
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const SlotItemInfo& view : equip.slotItemInfo)
        if (view.isUse) items.push_back(view.nameItem + " Lv." + std::to_string(view.level));
    j["worn"] = items;
    nlohmann::ordered_json skills = nlohmann::ordered_json::array();
    for (const SkillInfo2& s : hero->dataSkill2.listDataSkill) skills.push_back(s.level);
    j["skillLevels"] = skills;
    std::printf("%s\n", j.dump().c_str());
    std::fflush(stdout);
    // The control and the hero belong to the scene, so all that is read from them has to be
    // printed before this.
    scene.DestroyAll();
    return 0;
}

}  // namespace gb
