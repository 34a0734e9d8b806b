// Speed-based zoom: while the followed point moves fast (a dash, a knock-back
// flight) the view widens a little so the player sees where it is going,
// and narrows back when it slows down. Switch it on and off with SetEnabled;
// while it is off it adds nothing.
#pragma once

#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace gb {

/// Starting values of a CameraSpeedZoom.
struct CameraSpeedZoomDef {
    bool enabled = true;
    float speedStart = 6.0f;    ///< world units/second below which nothing is added
    float speedFull = 14.0f;    ///< world units/second at which maxExtraZoom is reached
    float maxExtraZoom = 0.1f;  ///< zoom added at full speed
    float smoothTime = 0.35f;   ///< seconds; how softly the extra zoom follows the speed

    GB_JSON_RECORD(CameraSpeedZoomDef, enabled, speedStart, speedFull, maxExtraZoom, smoothTime)
};

/// Lives on the camera object beside a CameraRig, which feeds it the speed
/// of the followed point and adds ExtraZoom() to its own zoom.
class CameraSpeedZoom : public Component {
public:
    /// The component starts enabled or not as `def.enabled` says.
    explicit CameraSpeedZoom(const CameraSpeedZoomDef& def = {});

    float speedStart;    ///< world units/second
    float speedFull;     ///< world units/second
    float maxExtraZoom;  ///< zoom units
    float smoothTime;    ///< seconds

    /// The zoom added this frame (0 while disabled).
    float ExtraZoom() const { return enabled() ? extra_ : 0.0f; }

    /// Framework only: the followed point moved at `speed` world units/second
    /// over the last `dt` seconds.
    void Advance(float speed, float dt);
    /// Framework only: forgets the measured speed (after a teleport).
    void Reset() { extra_ = 0.0f; }

protected:
    void OnCreated() override;
    void OnDisabled() override { extra_ = 0.0f; }

private:
    bool startEnabled_;
    float extra_ = 0.0f;
};

}  // namespace gb
