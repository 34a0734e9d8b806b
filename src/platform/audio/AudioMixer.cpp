/*
 * Play points a voice at cached samples, and Render then moves every playing voice forward, sums
 * them and limits the sum. The public calls take the one mutex, which is not recursive, so
 * SamplesOf and Valid rely on the caller holding it. The limiter's gain_ carries over from one
 * Render call to the next, which keeps the recovery smooth across block borders.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace gb {

// The share of the missing gain given back per frame. At 44100 Hz it is 1 - exp(-1/8820), about
// 0.000113, which closes some 63% of the gap in 0.2 seconds.
AudioMixer::AudioMixer(int sampleRate)
    : sampleRate_(std::max(1, sampleRate)),
      releaseCoefficient_(1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

int AudioMixer::AddVoice() {
    std::lock_guard lock(mutex_);
    int v;
    if (!free_.empty()) {
        v = free_.back();
        free_.pop_back();
    } else {
        v = static_cast<int>(voices_.size());
        voices_.emplace_back();
    }
    voices_[v] = Voice{};
    voices_[v].used = true;
    return v;
}

void AudioMixer::RemoveVoice(int voice) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice)) return;
    voices_[voice] = Voice{};
    free_.push_back(voice);
}

// Cached by clip id, which copies of a clip share, so they use one entry.
std::shared_ptr<const std::vector<float>> AudioMixer::SamplesOf(const AudioClip& clip) {
    auto it = clips_.find(clip.id());
    if (it != clips_.end()) return it->second;
    auto samples = std::make_shared<const std::vector<float>>(clip.samples());
    clips_.emplace(clip.id(), samples);
    return samples;
}

void AudioMixer::Prepare(const AudioClip& clip) {
    std::lock_guard lock(mutex_);
    SamplesOf(clip);
}

void AudioMixer::Play(int voice, const AudioClip& clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    if (!Valid(voice)) return;
    Voice& v = voices_[voice];
    v.samples = SamplesOf(clip);
    v.position = 0.0;
    // A 22050 Hz clip on a 44100 Hz output gets step 0.5, so each source sample is read for two
    // frames.
    v.step = static_cast<double>(clip.sampleRate()) / sampleRate_;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    // An empty clip never starts, which also keeps Render from taking fmod by a length of zero.
    v.loop = loop && !v.samples->empty();
    v.playing = !v.samples->empty();
}

void AudioMixer::Stop(int voice) {
    std::lock_guard lock(mutex_);
    if (Valid(voice)) voices_[voice].playing = false;
}

void AudioMixer::SetVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Valid(voice)) voices_[voice].volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioMixer::IsPlaying(int voice) const {
    std::lock_guard lock(mutex_);
    return Valid(voice) && voices_[voice].playing;
}

void AudioMixer::Render(float* out, int frames, int channels) {
    if (frames <= 0 || channels <= 0) return;
    std::lock_guard lock(mutex_);
    sum_.assign(static_cast<size_t>(frames), 0.0f);
    for (Voice& v : voices_) {
        if (!v.used || !v.playing || !v.samples) continue;
        const std::vector<float>& s = *v.samples;
        const double length = static_cast<double>(s.size());
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.loop) {
                    v.playing = false;
                    break;
                }
                // Keeps the fraction past the end: with 100 samples, position 100.5 becomes 0.5,
                // so the loop does not drift.
                v.position = std::fmod(v.position, length);
            }
            sum_[f] += s[static_cast<size_t>(v.position)] * v.volume;
            v.position += v.step;
        }
        // A clip ending exactly with the block is marked stopped now, not at the next Render.
        if (v.playing && !v.loop && v.position >= length) v.playing = false;
    }
    // The gain drops at once to what keeps a sample under the ceiling and
    // recovers smoothly: a loud moment dips, nothing is cut off flat.
    for (int f = 0; f < frames; ++f) {
        const float x = sum_[f] * kHeadroom;
        const float level = std::abs(x);
        peakIn_ = std::max(peakIn_, level);
        // A sum of 2.0 gives x = 1.4, so allowed is 0.95 / 1.4, about 0.679, and the output is
        // 0.95.
        const float allowed = level > kCeiling ? kCeiling / level : 1.0f;
        gain_ = std::min(allowed, gain_ + (1.0f - gain_) * releaseCoefficient_);
        // gain_ is at most allowed, so this clamp only trims rounding.
        const float y = std::clamp(x * gain_, -kCeiling, kCeiling);
        peakOut_ = std::max(peakOut_, std::abs(y));
        for (int c = 0; c < channels; ++c) out[f * channels + c] = y;
    }
}

float AudioMixer::PeakBeforeLimiter() const {
    std::lock_guard lock(mutex_);
    return peakIn_;
}

float AudioMixer::PeakOut() const {
    std::lock_guard lock(mutex_);
    return peakOut_;
}

void AudioMixer::ResetPeaks() {
    std::lock_guard lock(mutex_);
    // Only the meters restart; gain_ is left alone, so the sound does not change.
    peakIn_ = peakOut_ = 0.0f;
}

}  // namespace gb
