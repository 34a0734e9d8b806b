#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cmath>

namespace gb {

namespace {
std::atomic<uint64_t> g_nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate), samples_(std::move(samples)),
      id_(g_nextClipId++) {}

double AudioClip::length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

float AudioClip::Rms() const {
    if (samples_.empty()) return 0.0f;
    double sum = 0.0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / samples_.size()));
}

}  // namespace gb
