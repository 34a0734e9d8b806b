#include "platform/camera/CameraSpeedZoom.h"

#include <algorithm>
#include <cmath>

namespace gb {

CameraSpeedZoom::CameraSpeedZoom(const CameraSpeedZoomDef& def)
    : speedStart(def.speedStart),
      speedFull(def.speedFull),
      maxExtraZoom(def.maxExtraZoom),
      smoothTime(def.smoothTime),
      startEnabled_(def.enabled) {}

void CameraSpeedZoom::OnCreated() {
    // Not in the constructor: the component has no object to tell yet.
    if (!startEnabled_) SetEnabled(false);
}

void CameraSpeedZoom::Advance(float speed, float dt) {
    if (!enabled() || dt <= 0.0f) return;
    const float span = speedFull - speedStart;
    const float t = span > 0.0f ? std::clamp((speed - speedStart) / span, 0.0f, 1.0f) : (speed >= speedStart ? 1.0f : 0.0f);
    const float wanted = maxExtraZoom * t;
    // Exponential approach: the same feel at any frame rate.
    const float k = smoothTime > 0.0f ? 1.0f - std::exp(-dt / smoothTime) : 1.0f;
    extra_ += (wanted - extra_) * k;
}

}  // namespace gb
