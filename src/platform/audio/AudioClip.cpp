/*
 * A clip either owns its samples from the start or carries a shared Pending recipe. Any access
 * through samples() goes to Render, whose call_once runs RenderPending in one thread while others
 * wait. Length comes from the sample count given at construction, so asking for it triggers no
 * rendering, while Peak and Rms do.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cmath>

namespace gb {

namespace {
std::atomic<uint64_t> g_nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate), samples_(std::move(samples)),
      sampleCount_(samples_.size()), id_(g_nextClipId++) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount, std::function<AudioClip()> render)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate), sampleCount_(sampleCount),
      pending_(std::make_shared<Pending>()), id_(g_nextClipId++) {
    pending_->render = std::move(render);
}

void AudioClip::RenderPending() const {
    if (!pending_->render) return;
    AudioClip made = pending_->render();
    // The recipe may return a clip that is itself still pending, so its samples are made before
    // they are moved out.
    made.Render();
    samples_ = std::move(made.samples_);
    pending_->render = nullptr;  // frees what the recipe held
    // Stored last, with release order: a thread that sees rendered() return true also sees the
    // filled samples_.
    pending_->done.store(true, std::memory_order_release);
}

double AudioClip::length() const { return static_cast<double>(sampleCount_) / sampleRate_; }

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples()) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

float AudioClip::Rms() const {
    const std::vector<float>& all = samples();
    if (all.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : all) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / all.size()));
}

}  // namespace gb
