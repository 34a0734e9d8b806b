/*
 * Builds the camera settings from packed JSON text and makes their numbers usable. Load finds the
 * text, Parse turns it into a record and Sanitize corrects that record in place. Without a
 * storage, a resource or readable text the caller gets a default-constructed record.
 */
#include "platform/camera/CameraTuning.h"

#include <algorithm>
#include <utility>

#include "platform/camera/Camera.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

constexpr const char* kResource = "camera";

void NotNegative(float& value, const char* name) {
    // NaN fails this comparison too, so it also ends up as 0.
    if (value >= 0.0f) return;
    Log::Warning("Camera tuning: ", name, " ", value, " is negative, using 0");
    value = 0.0f;
}

}  // namespace

CameraTuning CameraTuning::Load() {
    if (!Storage::Exists()) return {};
    const auto text = Storage::Get().ReadPacked(kResource);
    if (!text) {
        Log::Warning("Camera tuning: packed resource \"", kResource, "\" not found, using built-in values");
        return {};
    }
    return Parse(*text);
}

CameraTuning CameraTuning::Parse(const std::string& text) {
    CameraTuning tuning;
    std::string error;
    if (!ParseJson(text, tuning, &error)) {
        Log::Warning("Camera tuning unreadable (", error, "), using built-in values");
        // Returns a fresh record, not `tuning`, which a failed parse may have partly filled.
        return {};
    }
    tuning.Sanitize();
    return tuning;
}

void CameraTuning::Sanitize() {
    NotNegative(rig.smoothTime, "rig.smoothTime");
    // The negated >= also catches NaN. The minimum is settled first because the maximum and the
    // zoom are checked against it.
    if (!(rig.minZoom >= Camera::kMinZoom)) {
        Log::Warning("Camera tuning: rig.minZoom ", rig.minZoom, " too small, using ", Camera::kMinZoom);
        rig.minZoom = Camera::kMinZoom;
    }
    if (!(rig.maxZoom >= rig.minZoom)) {
        Log::Warning("Camera tuning: rig.maxZoom ", rig.maxZoom, " below rig.minZoom ", rig.minZoom, ", using minZoom");
        rig.maxZoom = rig.minZoom;
    }
    if (!(rig.zoom >= rig.minZoom && rig.zoom <= rig.maxZoom)) {
        // Only NaN differs from itself, and clamp would let it through, so maxZoom stands in. In a
        // range of 1 to 2, a zoom of 3 becomes 2 and 0.5 becomes 1.
        const float fixed = std::clamp(rig.zoom == rig.zoom ? rig.zoom : rig.maxZoom, rig.minZoom, rig.maxZoom);
        Log::Warning("Camera tuning: rig.zoom ", rig.zoom, " outside the zoom range, using ", fixed);
        rig.zoom = fixed;
    }
    if (shake.presets.empty()) {
        Log::Warning("Camera tuning: no shake presets, using the built-in ones");
        shake.presets = CameraShakeDef::DefaultPresets();
    }
    for (CameraShakePreset& p : shake.presets) {
        NotNegative(p.duration, "shake duration");
        NotNegative(p.amplitude, "shake amplitude");
        NotNegative(p.decay, "shake decay");
    }
    NotNegative(transitions.enterDuration, "transitions.enterDuration");
    NotNegative(transitions.exitDuration, "transitions.exitDuration");
    NotNegative(speedZoom.smoothTime, "speedZoom.smoothTime");
    // Equal speeds stay as they are: CameraSpeedZoom then steps from nothing to full zoom at that
    // speed.
    if (speedZoom.speedFull < speedZoom.speedStart) {
        Log::Warning("Camera tuning: speedZoom.speedFull below speedStart, swapping them");
        std::swap(speedZoom.speedFull, speedZoom.speedStart);
    }
}

}  // namespace gb
