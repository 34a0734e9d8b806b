#include "platform/audio/AudioBackendSdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/system/Log.h"

namespace gb {

namespace {
constexpr int kDeviceChunkSamples = 1024;  // ~23 ms at 44.1 kHz: low latency without underruns
}  // namespace

std::unique_ptr<AudioBackendSdl> AudioBackendSdl::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: SDL audio unavailable: ", SDL_GetError());
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so the stream
    // is always 16-bit at the clips' rate.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kDeviceChunkSamples, nullptr, 0) != 0) {
        Log::Warning("Audio: cannot open the audio device: ", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    std::unique_ptr<AudioBackendSdl> backend(new AudioBackendSdl(frequency, std::max(1, channels)));
    // The mixer library's own channels stay silent; the whole mix is ours.
    Mix_HookMusic(&AudioBackendSdl::Feed, backend.get());
    Log::Info("Audio device open: ", frequency, " Hz, ", channels, " channels, limited mix");
    return backend;
}

AudioBackendSdl::AudioBackendSdl(int frequency, int channels) : AudioBackendMixer(frequency), channels_(channels) {}

AudioBackendSdl::~AudioBackendSdl() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On the audio thread.
void AudioBackendSdl::Feed(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<AudioBackendSdl*>(self);
    const int samples = bytes / static_cast<int>(sizeof(Sint16));
    const int frames = samples / backend->channels_;
    backend->scratch_.resize(static_cast<size_t>(samples));
    backend->mixer().Render(backend->scratch_.data(), frames, backend->channels_);
    auto* out = reinterpret_cast<Sint16*>(stream);
    for (int i = 0; i < frames * backend->channels_; ++i)
        out[i] = static_cast<Sint16>(std::lround(backend->scratch_[i] * 32767.0f));
    for (int i = frames * backend->channels_; i < samples; ++i) out[i] = 0;
}

}  // namespace gb
