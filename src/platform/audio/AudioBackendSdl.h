// The sound device through SDL2_mixer: the device is opened by the mixer
// library and fed by its stream hook from the game's own AudioMixer, so the
// whole mix passes one limiter before it reaches the speakers.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackendMixer.h"

namespace gb {

class AudioBackendSdl final : public AudioBackendMixer {
public:
    /// Opens the default audio device; null (with a log line) when it cannot.
    static std::unique_ptr<AudioBackendSdl> Open();
    ~AudioBackendSdl() override;

    const char* name() const override { return "sdl"; }

private:
    AudioBackendSdl(int frequency, int channels);
    static void Feed(void* self, unsigned char* stream, int bytes);

    int channels_;
    std::vector<float> scratch_;
};

}  // namespace gb
