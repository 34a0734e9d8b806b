// A raw bonus that counts stacks: it reads as its stored value times the
// current stack, so an attribute holding it grows as the stack grows. This
// base kind never changes its stack; CountDownStackRawBonus does.
#pragma once

#include "combat/RawBonus.h"

namespace gb {

class StackRawBonus : public RawBonus {
public:
    /// `stack` is the most stacks the bonus can hold; it starts at 0.
    StackRawBonus(int stack, float baseValue, float multiplier)
        : RawBonus(baseValue, multiplier), _maxStack(stack), _currentStack(0) {}

    void SetEnable(bool enable) { _enable = enable; }
    int CurrentStack() const { return _currentStack; }
    int MaxStack() const { return _maxStack; }

    /// The stored value times the current stack (the writers store it unscaled).
    float BaseValue() const override { return _baseValue * static_cast<float>(_currentStack); }
    float Multiplier() const override { return _multiplier * static_cast<float>(_currentStack); }

    virtual void IncreaseStack() {}
    virtual void ResetStack() {}

protected:
    int _maxStack = 0;
    int _currentStack = 0;

private:
    bool _enable = false;
};

}  // namespace gb
