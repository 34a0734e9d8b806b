// An attribute: a stat with flat-and-fraction raw bonuses and final bonuses.
// The final value is stored and only recomputed by CalculateValue (adding or
// removing a bonus, writing the base value), never on read.
//
// Bonuses are owned by the caller; the lists hold plain pointers, so a bonus
// must stay alive while an attribute holds it.
#pragma once

#include <vector>

#include "combat/FinalBonus.h"
#include "combat/RawBonus.h"
#include "combat/Stat.h"

namespace gb {

class Attribute : public Stat {
public:
    Attribute(float baseValue, float multiplier);

    /// Stores the value, then recalculates.
    void SetBaseValue(float value) override;

    /// Appends (the same bonus twice counts twice), then recalculates.
    void AddRawBonus(RawBonus* bonus);
    void AddFinalBonus(FinalBonus* bonus);
    /// Removes the first occurrence; recalculates only if one was found.
    void RemoveRawBonus(RawBonus* bonus);
    void RemoveFinalBonus(FinalBonus* bonus);
    /// Whether the raw bonuses hold `bonus` (final bonuses are not searched).
    bool IsContain(const RawBonus* bonus) const;

    /// final = (M + 1) × (V + base) over the raw bonuses, then
    /// final = (M' + 1) × final + V' over the final bonuses.
    virtual void CalculateValue();

    const std::vector<RawBonus*>& rawBonuses() const { return _rawBonuses; }
    const std::vector<FinalBonus*>& finalBonuses() const { return _finalBonuses; }

protected:
    std::vector<RawBonus*> _rawBonuses;
    std::vector<FinalBonus*> _finalBonuses;
};

}  // namespace gb
