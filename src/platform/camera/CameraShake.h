// Camera shake presets. A shake is a short burst of random offsets added on
// top of the followed position: it wanders between random points
// `frequency` times a second, fades with its decay, and is gone (offset
// exactly zero) when it ends, at which point the completion callback runs.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace gb {

/// One shake preset.
struct CameraShakePreset {
    float duration = 0.3f;   ///< seconds of game time
    float amplitude = 0.1f;  ///< largest offset, world units
    float frequency = 25.0f; ///< new random points per second
    /// Exponent of the fade: the reach is amplitude x (1 - t / duration)^decay;
    /// 0 keeps full strength to the end, larger values fade sooner.
    float decay = 1.5f;

    GB_JSON_RECORD(CameraShakePreset, duration, amplitude, frequency, decay)
};

/// Starting values of a CameraShake.
struct CameraShakeDef {
    /// Presets by index; the built-in table is 0 light, 1 medium, 2 heavy.
    std::vector<CameraShakePreset> presets = DefaultPresets();

    static std::vector<CameraShakePreset> DefaultPresets();

    GB_JSON_RECORD(CameraShakeDef, presets)
};

/// Lives on the camera object beside a CameraRig, which advances it in its
/// late update and adds Offset() to the camera position.
class CameraShake : public Component {
public:
    explicit CameraShake(const CameraShakeDef& def = {});

    /// The preset table; edit freely between shakes.
    std::vector<CameraShakePreset> presets;

    /// Called once when a shake ends (not when it is replaced by another).
    /// Kept between shakes; callers set it when they start one.
    std::function<void()> onShakeCompleted;

    /// Starts preset `index`, replacing a shake that is running. Returns false
    /// (with a log line) and starts nothing when the index has no preset.
    bool Shake(int index);
    /// Starts a shake from explicit values, replacing a shake that is running.
    void Shake(const CameraShakePreset& preset);
    /// Ends the running shake at once, without the completion callback.
    void Stop();

    bool IsShaking() const { return running_; }
    /// This frame's offset in world units; zero when no shake runs.
    glm::vec2 Offset() const { return offset_; }

    /// Framework only: advances the shake by `dt` seconds and updates Offset().
    void Advance(float dt);

private:
    glm::vec2 RandomPoint() const;

    CameraShakePreset current_;
    bool running_ = false;
    float elapsed_ = 0.0f;
    float pointTimer_ = 0.0f;  // seconds into the current leg between two random points
    glm::vec2 from_{0.0f};
    glm::vec2 to_{0.0f};
    glm::vec2 offset_{0.0f};
};

}  // namespace gb
