// The scene settings of the camera framework in one record: follow and zoom
// range, starting bounds, shake presets, transition times and the speed
// zoom. The shipped values live in the packed resource "camera"
// (assets/camera.json); every key is optional and keeps the built-in value
// when missing.
#pragma once

#include <string>

#include "platform/camera/CameraBounds.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/CameraShake.h"
#include "platform/camera/CameraSpeedZoom.h"
#include "platform/camera/CameraTransitions.h"
#include "platform/system/Json.h"

namespace gb {

struct CameraTuning {
    CameraRigDef rig;
    CameraBoundsDef bounds;
    CameraShakeDef shake;
    CameraTransitionsDef transitions;
    CameraSpeedZoomDef speedZoom;

    GB_JSON_RECORD(CameraTuning, rig, bounds, shake, transitions, speedZoom)

    /// Reads the packed "camera" resource when a Storage exists; the built-in
    /// values otherwise, or (with a log line) when it is missing or unreadable.
    static CameraTuning Load();
    /// Parses `text`; the built-in values (and a log line) when it is not a
    /// valid tuning record. Out-of-range values are corrected with a log line.
    static CameraTuning Parse(const std::string& text);

    /// Puts impossible values (negative times, an empty or inverted zoom
    /// range, no shake presets) right, with a log line for each.
    void Sanitize();
};

}  // namespace gb
