// The campaign tool's turn between two plays: what a patient player does on
// the equipment and bag screens after a level, by a fixed policy, through
// the same operations the screens use.
//
// Policy:
//  1. The hero wears six items chosen one at a time: each time the one that
//     raises attack x (1 + critical rate) x hit points the most (ties: the
//     older item), taking off first what is not chosen.
//  2. Every item still unequipped is sold.
//  3. Coins go to the cheapest upgrade on offer (a worn item or a skill;
//     ties: items first, then in slot or button order) until the cheapest
//     costs more than the balance.
#pragma once

#include "app/RunSummary.h"

namespace gb {

class AppServices;
class DataControl;
struct HeroInfo;

struct CampaignStepReport {
    int equipped = 0;
    int removed = 0;
    int sold = 0;
    int coinsFromSales = 0;
    int itemUpgrades = 0;
    int skillUpgrades = 0;
    int coinsSpent = 0;
};

/// Applies the policy to `hero` with the catalogs of `control`.
CampaignStepReport RunCampaignPolicy(DataControl& control, HeroInfo& hero);

/// The --campaign-step mode: the policy for --hero, then one JSON line with
/// what it did and the hero's standing (level, totals, coins). Returns the
/// exit status.
int RunCampaignStep(AppServices& services);

}  // namespace gb
