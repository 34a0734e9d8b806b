// A sound held in memory: mono float PCM at one sample rate. Clips are made
// by the synthesiser at start-up and shared (read-only) by every player that
// plays them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gb {

class AudioClip {
public:
    /// The rate every clip of the game is synthesised at, in samples per second.
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    /// A clip named `name` holding `samples` (each in -1..1) at `sampleRate` Hz.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    /// Length in seconds; 0 for an empty clip.
    double length() const;
    /// Largest absolute sample value.
    float Peak() const;
    /// Root mean square of the samples (a rough loudness).
    float Rms() const;
    /// Process-unique identity, so backends can cache converted data per clip.
    uint64_t id() const { return id_; }

private:
    std::string name_;
    int sampleRate_ = kSampleRate;
    std::vector<float> samples_;
    uint64_t id_ = 0;
};

}  // namespace gb
