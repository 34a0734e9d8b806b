// The game's own mix: every voice's mono clip summed in float, a fixed
// headroom gain, and a peak limiter on the sum, so a crowded fight gets
// quieter for a moment instead of clipping at full scale. The device backend
// pulls its stream from Render on the audio thread; tests and tools render
// the same mix offline. Every call locks, so voices may be started from the
// game while the device renders.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace gb {

class AudioMixer {
public:
    /// Gain on the sum of the voices before the limiter: room for a few loud
    /// sounds at once without the limiter working.
    static constexpr float kHeadroom = 0.7f;
    /// The limiter never lets the output past this (about -0.45 dBFS).
    static constexpr float kCeiling = 0.95f;
    /// Seconds the limiter takes to give back most of the gain it took.
    static constexpr float kReleaseSeconds = 0.2f;

    explicit AudioMixer(int sampleRate = AudioClip::kSampleRate);

    int AddVoice();
    void RemoveVoice(int voice);
    /// Starts `clip` (its samples are kept by the mixer) on `voice` from the start.
    void Play(int voice, const AudioClip& clip, float volume, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    bool IsPlaying(int voice) const;
    /// Keeps a clip's samples ready ahead of its first Play.
    void Prepare(const AudioClip& clip);

    /// Mixes the next `frames` frames into `out`, `channels` interleaved
    /// samples per frame (the same mono mix in each), every sample within
    /// ±kCeiling.
    void Render(float* out, int frames, int channels);

    /// Largest absolute value of the sum after the headroom gain (what the
    /// output would have been without the limiter), and of the output, since
    /// the last ResetPeaks.
    float PeakBeforeLimiter() const;
    float PeakOut() const;
    void ResetPeaks();

private:
    struct Voice {
        bool used = false;
        bool playing = false;
        bool loop = false;
        float volume = 1.0f;
        double position = 0.0;  // in source samples
        double step = 1.0;      // source samples per output frame
        std::shared_ptr<const std::vector<float>> samples;
    };
    std::shared_ptr<const std::vector<float>> SamplesOf(const AudioClip& clip);
    bool Valid(int voice) const {
        return voice >= 0 && static_cast<size_t>(voice) < voices_.size() && voices_[voice].used;
    }

    mutable std::mutex mutex_;
    int sampleRate_;
    float releaseCoefficient_;
    float gain_ = 1.0f;
    float peakIn_ = 0.0f;
    float peakOut_ = 0.0f;
    std::vector<Voice> voices_;
    std::vector<int> free_;
    std::unordered_map<uint64_t, std::shared_ptr<const std::vector<float>>> clips_;
    std::vector<float> sum_;
};

}  // namespace gb
