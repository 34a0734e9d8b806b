// The backend of headless runs and of machines without a sound device. It
// makes no sound; a voice "plays" until its clip's length of real (unscaled)
// engine time has passed, so game rules that ask whether a sound is still
// playing behave as they would with a device, and deterministically.
#pragma once

#include <vector>

#include "platform/audio/AudioBackend.h"

namespace gb {

class AudioBackendHeadless final : public AudioBackend {
public:
    AudioBackendHeadless() {
        // Room for a fight's worth of voices, so the first sounds of a level do not allocate.
        voices_.reserve(64);
        free_.reserve(64);
    }
    Voice CreateVoice() override;
    void ReleaseVoice(Voice voice) override;
    void Play(Voice voice, const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    const char* name() const override { return "headless"; }

    /// Volume last set on a voice (0 for an unknown voice).
    float VolumeOf(Voice voice) const;

private:
    struct State {
        bool used = false;
        bool playing = false;
        bool loop = false;
        double endTime = 0.0;  // unscaled engine seconds
        float volume = 1.0f;
    };
    bool Valid(Voice voice) const { return voice >= 0 && static_cast<size_t>(voice) < voices_.size() && voices_[voice].used; }

    std::vector<State> voices_;
    std::vector<Voice> free_;
};

}  // namespace gb
