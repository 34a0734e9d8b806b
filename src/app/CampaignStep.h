// The campaign tool's turn between two plays: what a patient player does on
// the equipment and bag screens after a level, by a fixed policy, through
// the same operations the screens use.
//
// Policy:
//  0. The gift days and the quests that are due are claimed first (so is
//     every quest the sales below complete). The tool's clock (--now) says
//     which days have come.
//  1. The hero wears six items chosen one at a time: each time the one that
//     raises attack x (1 + critical rate) x hit points the most (ties: the
//     older item), taking off first what is not chosen.
//  2. Every item still unequipped is sold.
//  3. Coins go to the cheapest upgrade on offer (a worn item or a skill;
//     ties: items first, then in slot or button order) until the cheapest
//     costs more than the balance.
#pragma once

#include "app/RunSummary.h"
#include "core/EnumControl.h"

namespace gb {

class AppServices;
class DataControl;
class Scene;
struct HeroInfo;

struct CampaignStepReport {
    int equipped = 0;
    int removed = 0;
    int sold = 0;
    int coinsFromSales = 0;
    int itemUpgrades = 0;
    int skillUpgrades = 0;
    int coinsSpent = 0;
    /// What the claimed gift days and quests paid.
    int coinsFromRewards = 0;
    int gemsFromRewards = 0;
    int giftDaysClaimed = 0;
    int questsClaimed = 0;
    /// Items of the excluded kind and grade thrown away unsold.
    int thrownAway = 0;
};

/// What the player of a campaign does besides claiming rewards.
struct CampaignPolicy {
    /// Wear, sell and upgrade (false: rewards only).
    bool growth = true;
    /// A kind and grade the player never keeps (`withoutGrade` None: none).
    TypeItem withoutKind = TypeItem::weapon;
    TypeItemDetail withoutGrade = TypeItemDetail::None;
};

/// Applies the policy to `hero` with the catalogs of `control`. The quests
/// and the gift calendar are claimed through popups built in `scene`.
CampaignStepReport RunCampaignPolicy(Scene& scene, DataControl& control, HeroInfo& hero,
                                     const CampaignPolicy& policy = {});

/// The --campaign-step mode: the policy for --hero, then one JSON line with
/// what it did and the hero's standing (level, totals, coins). Returns the
/// exit status.
int RunCampaignStep(AppServices& services);

}  // namespace gb
