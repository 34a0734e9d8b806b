// The second boss: Boss1's bar, thresholds and death, with its own strikes.
// The normal attack is a melee blow; the special attack throws a spinning
// blade that turns like the boss and flies on, three times as hard.
#pragma once

#include "enemies/Boss1.h"

namespace gb {

class Boss2 : public Boss1 {
protected:
    void OnBossEvent(const std::string& eventName, const std::string& playing) override;
};

}  // namespace gb
