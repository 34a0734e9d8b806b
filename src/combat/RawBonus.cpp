/*
 * Remembers a parent and takes itself off by pointer, which recalculates the parent.
 */
#include "combat/RawBonus.h"

#include "combat/Attribute.h"

namespace gb {

void RawBonus::StartTimer(Attribute* parent, float timer) {
    _parent = parent;
    _timer = timer;
}

void RawBonus::OnTimerEnded() {
    if (_parent) _parent->RemoveRawBonus(this);
}

}  // namespace gb
