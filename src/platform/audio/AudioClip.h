// A sound held in memory: mono float PCM at one sample rate. Clips are made
// by the synthesiser and shared (read-only) by every player that plays them.
// A clip may be made before its samples: those are then rendered once, by
// whichever thread needs them first (the library renders ahead in the
// background; a player that comes first renders the clip itself, or waits
// for the render under way).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
    /// A clip of `sampleCount` samples that `render` makes when they are
    /// first needed (on any thread, once); `render` returns a clip and only
    /// its samples are kept. Its length is known before that.
    AudioClip(std::string name, int sampleRate, size_t sampleCount, std::function<AudioClip()> render);
    /// A copy holds the samples themselves (made first, if still to make).
    AudioClip(const AudioClip& other)
        : name_(other.name_), sampleRate_(other.sampleRate_), samples_(other.samples()), sampleCount_(other.sampleCount_),
          id_(other.id_) {}
    AudioClip& operator=(const AudioClip& other) {
        if (this != &other) {
            name_ = other.name_;
            sampleRate_ = other.sampleRate_;
            samples_ = other.samples();
            sampleCount_ = other.sampleCount_;
            pending_.reset();
            id_ = other.id_;
        }
        return *this;
    }
    AudioClip(AudioClip&&) = default;
    AudioClip& operator=(AudioClip&&) = default;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const {
        Render();
        return samples_;
    }
    /// Makes the samples now if they are still to be made (or waits for the
    /// thread that is making them).
    void Render() const {
        if (pending_) std::call_once(pending_->once, [this] { RenderPending(); });
    }
    /// True once the samples are made (they are never still to make for a
    /// clip built from samples).
    bool rendered() const { return !pending_ || pending_->done.load(std::memory_order_acquire); }
    /// Length in seconds; 0 for an empty clip. Known without rendering.
    double length() const;
    /// Largest absolute sample value.
    float Peak() const;
    /// Root mean square of the samples (a rough loudness).
    float Rms() const;
    /// Process-unique identity, so backends can cache converted data per clip.
    uint64_t id() const { return id_; }

private:
    struct Pending {
        std::once_flag once;
        std::function<AudioClip()> render;
        std::atomic<bool> done{false};
    };
    void RenderPending() const;

    std::string name_;
    int sampleRate_ = kSampleRate;
    mutable std::vector<float> samples_;
    size_t sampleCount_ = 0;
    std::shared_ptr<Pending> pending_;  // set while the samples may still be to make
    uint64_t id_ = 0;
};

}  // namespace gb
