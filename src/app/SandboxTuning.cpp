/*
 * Supplies the training yard's numbers and makes sure they are usable. Load fetches the packed
 * text and hands it to Parse, which fills a record that starts out with the built-in values and
 * then runs Sanitize on it. Bad input does not stop the game: a missing or unreadable resource
 * gives the built-in record, and a single impossible value is replaced on its own with a warning.
 */
#include "app/SandboxTuning.h"

#include <algorithm>
#include <cmath>

#include "platform/system/Log.h"
#include "platform/system/Storage.h"

namespace gb {

namespace {

constexpr const char* kResource = "sandbox";

// The replacement is `fallback`, not the limit itself: a floorDepth of 0.05 is below 0.1 and
// becomes the built-in 1.0.
void AtLeast(float& value, float least, float fallback, const char* name) {
    if (value >= least) return;  // also false for NaN
    Log::Warning("Sandbox tuning: ", name, " ", value, " is below ", least, ", using ", fallback);
    value = fallback;
}

}  // namespace

SandboxTuning SandboxTuning::Load() {
    if (!Storage::Exists()) return {};
    const auto text = Storage::Get().ReadPacked(kResource);
    if (!text) {
        Log::Warning("Sandbox tuning: packed resource \"", kResource, "\" not found, using built-in values");
        return {};
    }
    return Parse(*text);
}

SandboxTuning SandboxTuning::Parse(const std::string& text) {
    SandboxTuning tuning;
    std::string error;
    if (!ParseJson(text, tuning, &error)) {
        Log::Warning("Sandbox tuning unreadable (", error, "), using built-in values");
        // A fresh record is returned because a failed parse may already have filled part of
        // `tuning`.
        return {};
    }
    tuning.Sanitize();
    return tuning;
}

void SandboxTuning::Sanitize() {
    const SandboxTuning defaults;
    if (!std::isfinite(floorTop)) {
        Log::Warning("Sandbox tuning: floorTop is not a number, using ", defaults.floorTop);
        floorTop = defaults.floorTop;
    }
    AtLeast(floorDepth, 0.1f, defaults.floorDepth, "floorDepth");
    // Must be settled before heroStartX and dummyX are checked, since both are measured against
    // it; std::clamp below also needs its lower bound not to exceed the upper.
    AtLeast(yardHalfWidth, 1.0f, defaults.yardHalfWidth, "yardHalfWidth");
    // Written as a negated <= so that NaN counts as outside too.
    if (!(std::fabs(heroStartX) <= yardHalfWidth)) {
        Log::Warning("Sandbox tuning: heroStartX ", heroStartX, " is outside the fence, using 0");
        heroStartX = 0.0f;
    }
    // A dummy outside the fence could never be reached: it is moved to it.
    for (float& x : dummyX) {
        // With a half width of 9, a dummy at 12 goes to 9 and one at -20 to -9. NaN and infinity
        // go to 0, and the comparison below then sees a difference, so they are logged and
        // replaced as well.
        const float fixed = std::isfinite(x) ? std::clamp(x, -yardHalfWidth, yardHalfWidth) : 0.0f;
        if (fixed != x) {
            Log::Warning("Sandbox tuning: a dummy at x = ", x, " is outside the fence, placing it at ", fixed);
            x = fixed;
        }
    }
    if (dummyX.empty()) {
        Log::Warning("Sandbox tuning: no dummies, using the built-in places");
        dummyX = defaults.dummyX;
    }
    if (!std::isfinite(cameraHeight)) {
        Log::Warning("Sandbox tuning: cameraHeight is not a number, using ", defaults.cameraHeight);
        cameraHeight = defaults.cameraHeight;
    }
    AtLeast(cameraBoundMargin, 0.0f, 0.0f, "cameraBoundMargin");
    AtLeast(zoomInSeconds, 0.0f, 0.0f, "zoomInSeconds");
    // hpPerHeroAttack may be zero or negative (the level formula then), but not NaN.
    if (!std::isfinite(dummy.hpPerHeroAttack)) {
        Log::Warning("Sandbox tuning: dummy.hpPerHeroAttack is not a number, using ", defaults.dummy.hpPerHeroAttack);
        dummy.hpPerHeroAttack = defaults.dummy.hpPerHeroAttack;
    }
    AtLeast(dummy.hpStart, 1.0f, defaults.dummy.hpStart, "dummy.hpStart");
    if (dummy.level < 1) {
        Log::Warning("Sandbox tuning: dummy.level ", dummy.level, " is below 1, using 1");
        dummy.level = 1;
    }
    AtLeast(dummy.respawnSeconds, 0.0f, 0.0f, "dummy.respawnSeconds");
    AtLeast(dummy.downSeconds, 0.0f, 0.0f, "dummy.downSeconds");
    AtLeast(dummy.pushSpeed, 0.0f, 0.0f, "dummy.pushSpeed");
}

}  // namespace gb
