/*
 * Keeps a stored final value in step with two lists of bonus pointers. Each change to a list or to
 * the base value ends in CalculateValue, which is virtual, so subclasses can replace the formula.
 */
#include "combat/Attribute.h"

#include <algorithm>

namespace gb {

Attribute::Attribute(float baseValue, float multiplier) : Stat(baseValue, multiplier) {
    // A virtual call in a constructor does not reach subclass overrides, so this reads the plain
    // stored base.
    _finalValue = BaseValue();
}

void Attribute::SetBaseValue(float value) {
    _baseValue = value;
    CalculateValue();
}

void Attribute::AddRawBonus(RawBonus* bonus) {
    _rawBonuses.push_back(bonus);
    CalculateValue();
}

void Attribute::AddFinalBonus(FinalBonus* bonus) {
    _finalBonuses.push_back(bonus);
    CalculateValue();
}

void Attribute::RemoveRawBonus(RawBonus* bonus) {
    auto it = std::find(_rawBonuses.begin(), _rawBonuses.end(), bonus);
    if (it == _rawBonuses.end()) return;
    _rawBonuses.erase(it);
    CalculateValue();
}

void Attribute::RemoveFinalBonus(FinalBonus* bonus) {
    auto it = std::find(_finalBonuses.begin(), _finalBonuses.end(), bonus);
    if (it == _finalBonuses.end()) return;
    _finalBonuses.erase(it);
    CalculateValue();
}

bool Attribute::IsContain(const RawBonus* bonus) const {
    return std::find(_rawBonuses.begin(), _rawBonuses.end(), bonus) != _rawBonuses.end();
}

void Attribute::CalculateValue() {
    _finalValue = BaseValue();

    float rawValue = 0.0f;
    float rawMultiplier = 0.0f;
    // Stacking bonuses scale these reads by their current stack, so a stack change shows only
    // after a recalculation.
    for (const RawBonus* bonus : _rawBonuses) {
        rawValue += bonus->BaseValue();
        rawMultiplier += bonus->Multiplier();
    }
    _finalValue = (rawMultiplier + 1.0f) * (rawValue + _finalValue);

    float finalValue = 0.0f;
    float finalMultiplier = 0.0f;
    for (const FinalBonus* bonus : _finalBonuses) {
        finalValue += bonus->BaseValue();
        finalMultiplier += bonus->Multiplier();
    }
    // Base 10 with a raw bonus (5, 0.2) gives 1.2 × 15 = 18; a final bonus (2, 0.5) makes it 1.5 ×
    // 18 + 2 = 29.
    _finalValue = (finalMultiplier + 1.0f) * _finalValue + finalValue;
}

}  // namespace gb
