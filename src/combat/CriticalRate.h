// The critical-hit chance: a percentage attribute that can carry one
// stacking bonus which builds up and resets.
#pragma once

#include "combat/CountDownStackRawBonus.h"
#include "combat/PercentDependantAttribute.h"

namespace gb {

class CriticalRate : public PercentDependantAttribute {
public:
    CriticalRate(float baseValue, float multiplier) : PercentDependantAttribute(baseValue, multiplier) {}

    CountDownStackRawBonus* countDownStack() const { return _countDownStack; }
    /// Stores the stacking bonus (not owned, not added to the raw bonuses)
    /// and marks the stack as enabled.
    void SetCountDownStack(CountDownStackRawBonus* bonus) {
        _countDownStack = bonus;
        SetEnableCountDownStack(true);
    }
    bool EnableCountDownStack() const { return _enableCountDownStack; }

private:
    void SetEnableCountDownStack(bool enable) { _enableCountDownStack = enable; }

    CountDownStackRawBonus* _countDownStack = nullptr;
    bool _enableCountDownStack = false;
};

}  // namespace gb
