// The sound device through SDL2_mixer: the device is opened by the mixer
// library and fed by its stream hook from the game's own AudioMixer, so the
// whole mix passes one limiter before it reaches the speakers.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioBackendMixer.h"

namespace gb {

class AudioBackendSdl final : public AudioBackendMixer {
public:
    /// Opens the default audio device; null (with a log line) when it cannot.
    static std::unique_ptr<AudioBackendSdl> Open();
    /// The backend at once, its device opening on a thread of its own (where
    /// the platform has threads): a sound system can take a tenth of a second
    /// to answer, or to fail, and the first frame need not wait for it.
    /// Voices play into the mix meanwhile and are heard once the device runs.
    static std::unique_ptr<AudioBackendSdl> OpenInBackground();
    ~AudioBackendSdl() override;

    const char* name() const override { return "sdl"; }
    DeviceState Settle(bool wait) override;

private:
    enum class Device { Opening, Open, Failed };

    AudioBackendSdl();
    /// Opens the device and hooks the mix to it; false (with `problem_` set) when it cannot.
    bool OpenDevice();
    static void Feed(void* self, unsigned char* stream, int bytes);

    int channels_ = 2;
    std::vector<float> scratch_;
    std::atomic<Device> device_{Device::Opening};
    std::thread opener_;
    /// What the opening had to say, logged by Settle on the game's thread.
    std::string problem_;
    std::string opened_;
    bool settled_ = false;
};

}  // namespace gb
