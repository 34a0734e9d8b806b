// A backend whose voices play into the game's own AudioMixer. Whoever owns
// the output pulls the mix from mixer(): the device backend on its audio
// thread, or a test or tool rendering offline. A voice plays for as long as
// the mix has been rendered through its clip.
#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

namespace gb {

class AudioBackendMixer : public AudioBackend {
public:
    explicit AudioBackendMixer(int sampleRate = AudioClip::kSampleRate) : mixer_(sampleRate) {}

    Voice CreateVoice() override { return mixer_.AddVoice(); }
    void ReleaseVoice(Voice voice) override { mixer_.RemoveVoice(voice); }
    void Play(Voice voice, const AudioClip& clip, float volume, bool loop) override {
        mixer_.Play(voice, clip, volume, loop);
    }
    void Prepare(const AudioClip& clip) override { mixer_.Prepare(clip); }
    void Stop(Voice voice) override { mixer_.Stop(voice); }
    void SetVolume(Voice voice, float volume) override { mixer_.SetVolume(voice, volume); }
    bool IsPlaying(Voice voice) const override { return mixer_.IsPlaying(voice); }
    const char* name() const override { return "mixer"; }

    AudioMixer& mixer() { return mixer_; }

private:
    AudioMixer mixer_;
};

}  // namespace gb
