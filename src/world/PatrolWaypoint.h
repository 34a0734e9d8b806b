// A point on a patrol route placed in a scene. It only carries the stop
// tuning for whatever walks the route; it has no behaviour of its own.
#pragma once

#include "platform/scene/Component.h"

namespace gb {

class PatrolWaypoint : public Component {
public:
    /// Chance (0..1) that a walker stops here.
    float StopProbability = 0.5f;
    /// Seconds a stop lasts, give or take StopDurationVariation.
    float StopDuration = 3.0f;
    float StopDurationVariation = 2.0f;
};

}  // namespace gb
