// Whether an enemy type's values make sense for its controller kind and its
// rig: a melee blow that cannot reach where the fighter stops, an event its
// animations never fire, a flier asked to hop. Each of these leaves an enemy
// that walks about without ever fighting, or never moves at all, and nothing
// else in the game would notice, so the loader runs this on every type.
#pragma once

#include <string>
#include <vector>

#include "enemies/EnemyTuning.h"

namespace gb {

class SkeletonData;

/// One value that does not fit: the tuning field and what is wrong with it.
struct EnemyFault {
    std::string field;
    std::string problem;
};

class EnemyKindCheck {
public:
    /// The five kinds an ordinary enemy can have.
    static bool IsOrdinaryKind(const std::string& kind);

    /// How far in front of the enemy's origin its hit box reaches, world
    /// units (the hit box is laid out facing left, so "in front" is −x).
    static float MeleeReach(const EnemyTuning& t);

    /// The faults of `t`. `rig` is the type's skeleton (null: it has none,
    /// itself a fault); `bullet` is the tuning of a shooter's bullet (null: no
    /// bullet of that name). Only the ordinary kinds are checked: a boss's
    /// own attacks are its controller's business.
    static std::vector<EnemyFault> Find(const EnemyTuning& t, const SkeletonData* rig,
                                        const EnemyBulletTuning* bullet);
};

}  // namespace gb
