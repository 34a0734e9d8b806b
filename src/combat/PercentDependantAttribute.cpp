/*
 * Sums the raw bonuses into two totals that the getters read.
 */
#include "combat/PercentDependantAttribute.h"

namespace gb {

PercentDependantAttribute::PercentDependantAttribute(float baseValue, float multiplier)
    : DependantAttribute(baseValue, multiplier) {
    _finalBaseValue = 0.0f;
    _finalMultiplier = 0.0f;
}

void PercentDependantAttribute::CalculateValue() {
    // Starts from the stored fields because BaseValue() returns the previous total, which would
    // count bonuses twice.
    _finalBaseValue = _baseValue;
    _finalMultiplier = _multiplier;
    for (const RawBonus* bonus : _rawBonuses) {
        _finalBaseValue += bonus->BaseValue();
        _finalMultiplier += bonus->Multiplier();
    }
}

}  // namespace gb
