// A bonus applied after the raw bonuses: it scales the whole value and then
// adds its flat part.
#pragma once

#include "combat/Stat.h"

namespace gb {

class FinalBonus : public Stat {
public:
    FinalBonus(float baseValue, float multiplier) : Stat(baseValue, multiplier) {}
};

}  // namespace gb
