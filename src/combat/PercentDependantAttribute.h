// An attribute for rates (critical chance and the like): raw bonuses are
// summed into the base value and into the multiplier, nothing is multiplied,
// and the final value is their sum. Final bonuses are ignored.
//
// A new one reads 0 until something triggers CalculateValue (adding a bonus,
// writing the base value).
#pragma once

#include "combat/DependantAttribute.h"

namespace gb {

class PercentDependantAttribute : public DependantAttribute {
public:
    PercentDependantAttribute(float baseValue, float multiplier);

    /// The summed base value of the last calculation.
    float BaseValue() const override { return _finalBaseValue; }
    /// The summed multiplier of the last calculation.
    float Multiplier() const override { return _finalMultiplier; }
    /// Stores the unsummed multiplier without recalculating.
    void SetMultiplier(float value) override { _multiplier = value; }
    float FinalValue() const override { return BaseValue() + Multiplier(); }

    void CalculateValue() override;

private:
    float _finalBaseValue = 0.0f;
    float _finalMultiplier = 0.0f;
};

}  // namespace gb
