/*
 * Changes the stack count and has the attribute given to Run recompute its value, so Run must come
 * first.
 */
#include "combat/CountDownStackRawBonus.h"

#include <cassert>

#include "combat/Attribute.h"

namespace gb {

CountDownStackRawBonus::CountDownStackRawBonus(int stack, float baseValue, float multiplier)
    : StackRawBonus(stack, baseValue, multiplier) {
    SetEnable(true);
}

// Does not add the bonus to the parent's list; until AddRawBonus does, recalculating ignores it.
void CountDownStackRawBonus::Run(Attribute* parent) { _parent = parent; }

void CountDownStackRawBonus::IncreaseStack() {
    if (_currentStack >= _maxStack) return;
    ++_currentStack;
    assert(_parent && "Run(parent) must come before the stack changes");
    // With asserts compiled out, a missing parent only skips the recalculation.
    if (_parent) _parent->CalculateValue();
}

void CountDownStackRawBonus::ResetStack() {
    _currentStack = 0;
    assert(_parent && "Run(parent) must come before the stack changes");
    if (_parent) _parent->CalculateValue();
}

}  // namespace gb
