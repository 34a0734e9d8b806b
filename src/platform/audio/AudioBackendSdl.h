// Plays voices on SDL2_mixer channels: one channel per playing player, taken
// from a generous set that grows when every channel is busy. Each clip is
// converted once to the device's format and kept for the backend's life.
#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace gb {

class AudioBackendSdl final : public AudioBackend {
public:
    /// Opens the default audio device; null (with a log line) when it cannot.
    static std::unique_ptr<AudioBackendSdl> Open();
    ~AudioBackendSdl() override;

    Voice CreateVoice() override;
    void ReleaseVoice(Voice voice) override;
    void Play(Voice voice, const AudioClip& clip, float volume, bool loop) override;
    void Prepare(const AudioClip& clip) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    bool IsPlaying(Voice voice) const override;
    const char* name() const override { return "sdl"; }

    struct Impl;

private:
    explicit AudioBackendSdl(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace gb
