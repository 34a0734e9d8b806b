// Helpers that act on a given behaviour.
#pragma once

#include <functional>

#include "platform/scene/Routine.h"

namespace gb {

class Behaviour;

class Extension {
public:
    /// Calls `callback` (if set) after `time` seconds of game time, in a
    /// routine owned by `mono`: it never runs if `mono`'s object is
    /// deactivated or destroyed first. Each call is independent. Returns the
    /// routine, or 0 when `mono` is null or inactive.
    static RoutineId StartDelayMethod(Behaviour* mono, float time, std::function<void()> callback);
};

}  // namespace gb
