// A bonus added to an attribute's base value before final bonuses apply.
// A bonus can be given a lifetime with StartTimer, but nothing counts it down
// yet: a timed bonus stays until its owner removes it.
#pragma once

#include "combat/Stat.h"

namespace gb {

class Attribute;

class RawBonus : public Stat {
public:
    RawBonus(float baseValue, float multiplier) : Stat(baseValue, multiplier) {}

    /// Remembers the attribute that holds this bonus and the lifetime in
    /// seconds; it does not start any countdown.
    void StartTimer(Attribute* parent, float timer);

    Attribute* parent() const { return _parent; }
    float timer() const { return _timer; }

protected:
    float _timer = 0.0f;
    /// The attribute this bonus recalculates; not owned.
    Attribute* _parent = nullptr;

private:
    /// Takes the bonus off its parent when its lifetime is over.
    void OnTimerEnded();
};

}  // namespace gb
