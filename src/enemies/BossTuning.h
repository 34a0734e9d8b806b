// What a boss template adds to an enemy's tuning, what its special-attack
// effect and its aimed bullet are made of, as the boss tuning file and the
// rig index give them. Every field has a working default.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "enemies/EnemyTuning.h"
#include "heroes/SkillTuning.h"
#include "platform/system/Json.h"
#include "platform/system/RecordCheck.h"

namespace gb {

struct BossTuning {
    /// Special attack animation; the reappearing animation of a vanishing boss.
    std::string aniSkill1 = "skill";
    std::string aniSkill2 = "reappear";
    /// Health fractions at which the special attack becomes due, in firing order.
    std::vector<float> listRatioSkill{0.7f, 0.4f};
    /// How far a vanishing boss travels, world units.
    float offsetXSkill = 5.0f;
    /// Added to the hero's position when aiming, world units.
    std::array<float, 3> offsetTarget{0.0f, 0.8f, 0.0f};
    /// Where the health bar hangs and where a vanishing effect starts.
    EnemyAnchor posHeal{"", {0.0f, 2.0f}};
    EnemyAnchor posSkill2{"", {-0.6f, 0.3f}};

    // The health bar: two sprites of the bar set, drawn in the world.
    std::string barFrame = "bar_frame";
    std::string barFill = "bar_fill_hp";
    /// Scale of the bar (its sprites are 4 × 0.48 world units unscaled).
    Vec2Value barScale{0.4f, 0.4f};
    /// Sorting order of the frame; the fill draws one above it.
    int barSortingOrder = 60;

    GB_JSON_RECORD(BossTuning, aniSkill1, aniSkill2, listRatioSkill, offsetXSkill, offsetTarget, posHeal,
                   posSkill2, barFrame, barFill, barScale, barSortingOrder)
};

/// A boss's special-attack effect. Its animation, movement and hit-area
/// event are EffectSkillTuning fields given beside these in the same entry.
struct BossEffectTuning {
    /// "EffectSkill" (one hit area of its own, `hitBox`) or
    /// "EffectSkillTrigger" (the `hitBoxes`, opened by `eventStart`).
    std::string kind = "EffectSkill";
    /// Skeleton name for SkeletonData::Get ("enemies/boss1_skill").
    std::string skeleton;
    /// Without damage the effect is only for show.
    bool hurts = true;
    /// EffectSkillTrigger: up to three hit boxes and the events that open
    /// each; `eventEnd` closes them all.
    std::vector<HitBoxTuning> hitBoxes;
    std::vector<std::string> eventStart;
    std::string eventEnd;

    GB_JSON_RECORD(BossEffectTuning, kind, skeleton, hurts, hitBoxes, eventStart, eventEnd)
};

/// The checks of the boss records (see RecordCheck), beside the enemy ones.
void CheckRecord(const Json& j, BossTuning& v, RecordCheck& check);
void CheckRecord(const Json& j, BossEffectTuning& v, RecordCheck& check);

}  // namespace gb
