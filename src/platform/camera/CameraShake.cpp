#include "platform/camera/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraRig.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"

namespace gb {

namespace {

// Below this a preset's frequency would make legs so long the shake barely moves.
constexpr float kMinFrequency = 1.0f;

}  // namespace

std::vector<CameraShakePreset> CameraShakeDef::DefaultPresets() {
    return {
        {0.15f, 0.06f, 30.0f, 1.5f},  // light: combo hits
        {0.25f, 0.12f, 28.0f, 1.5f},  // medium: skills, boss landings
        {0.45f, 0.25f, 24.0f, 1.2f},  // heavy: boss specials
    };
}

CameraShake::CameraShake(const CameraShakeDef& def) : presets(def.presets) {}

bool CameraShake::Shake(int index) {
    if (index < 0 || index >= static_cast<int>(presets.size())) {
        Log::Warning("Camera shake preset ", index, " does not exist (", presets.size(), " presets)");
        return false;
    }
    Shake(presets[static_cast<size_t>(index)]);
    return true;
}

void CameraShake::Shake(const CameraShakePreset& preset) {
    current_ = preset;
    current_.duration = std::max(0.0f, preset.duration);
    current_.frequency = std::max(kMinFrequency, preset.frequency);
    current_.decay = std::max(0.0f, preset.decay);
    running_ = true;
    elapsed_ = 0.0f;
    pointTimer_ = 0.0f;
    // Start from where a replaced shake left the view so it does not jump.
    from_ = offset_;
    to_ = RandomPoint();
}

void CameraShake::Stop() {
    running_ = false;
    offset_ = glm::vec2(0.0f);
}

glm::vec2 CameraShake::RandomPoint() const {
    Random& rng = Random::Get();
    const float x = rng.Range(-1.0f, 1.0f);
    const float y = rng.Range(-1.0f, 1.0f);
    return glm::vec2(x, y) * current_.amplitude;
}

void CameraShake::Advance(float dt) {
    if (!running_) return;
    elapsed_ += dt;
    if (elapsed_ >= current_.duration - CameraRig::kEndSlack) {
        running_ = false;
        offset_ = glm::vec2(0.0f);
        // Copy first: the handler may start the next shake and replace itself.
        if (auto done = onShakeCompleted) done();
        return;
    }
    const float leg = 1.0f / current_.frequency;
    pointTimer_ += dt;
    while (pointTimer_ >= leg) {
        pointTimer_ -= leg;
        from_ = to_;
        to_ = RandomPoint();
    }
    const float s = pointTimer_ / leg;
    const float smooth = s * s * (3.0f - 2.0f * s);
    const float fade = std::pow(1.0f - elapsed_ / current_.duration, current_.decay);
    offset_ = (from_ + (to_ - from_) * smooth) * fade;
}

}  // namespace gb
