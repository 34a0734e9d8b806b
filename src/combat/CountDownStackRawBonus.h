// A stacking bonus that grows one stack at a time up to its limit and can be
// reset, recalculating the attribute it runs on each time.
#pragma once

#include "combat/StackRawBonus.h"

namespace gb {

class CountDownStackRawBonus : public StackRawBonus {
public:
    CountDownStackRawBonus(int stack, float baseValue, float multiplier);

    /// The attribute to recalculate on every stack change; not owned.
    void Run(Attribute* parent);

    /// One more stack and a recalculation; nothing at the limit.
    void IncreaseStack() override;
    /// Back to 0 stacks and a recalculation.
    void ResetStack() override;
};

}  // namespace gb
