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
    std::unique_ptr<AudioBackendSdl> backend(new AudioBackendSdl());
    if (!backend->OpenDevice()) {
        Log::Warning(backend->problem_);
        return nullptr;
    }
    Log::Info(backend->opened_);
    backend->settled_ = true;
    return backend;
}

std::unique_ptr<AudioBackendSdl> AudioBackendSdl::OpenInBackground() {
    std::unique_ptr<AudioBackendSdl> backend(new AudioBackendSdl());
#ifdef __EMSCRIPTEN__
    backend->OpenDevice();  // no threads; the browser's audio answers at once
#else
    // Video and input are set up by now, so SDL's subsystem counts are not
    // touched from two threads at once.
    backend->opener_ = std::thread([b = backend.get()] {
        b->OpenDevice();
        SDL_TLSCleanup();  // SDL frees its per-thread state only on threads it made itself
    });
#endif
    return backend;
}

AudioBackendSdl::AudioBackendSdl() : AudioBackendMixer(AudioClip::kSampleRate) {}

bool AudioBackendSdl::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = std::string("Audio: SDL audio unavailable: ") + SDL_GetError();
        device_ = Device::Failed;
        return false;
    }
    // No format changes allowed: SDL converts for the device, so the stream
    // is always 16-bit at the clips' rate.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kDeviceChunkSamples, nullptr, 0) != 0) {
        problem_ = std::string("Audio: cannot open the audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device_ = Device::Failed;
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    channels_ = std::max(1, channels);
    // The mixer library's own channels stay silent; the whole mix is ours.
    Mix_HookMusic(&AudioBackendSdl::Feed, this);
    opened_ = "Audio device open: " + std::to_string(frequency) + " Hz, " + std::to_string(channels) +
              " channels, limited mix";
    device_ = Device::Open;
    return true;
}

AudioBackend::DeviceState AudioBackendSdl::Settle(bool wait) {
    if (!settled_) {
        if (device_ == Device::Opening && !wait) return DeviceState::Opening;
        if (opener_.joinable()) opener_.join();
        settled_ = true;
        if (device_ == Device::Failed) Log::Warning(problem_);
        else Log::Info(opened_);
    }
    return device_ == Device::Open ? DeviceState::Ready : DeviceState::Unusable;
}

AudioBackendSdl::~AudioBackendSdl() {
    if (opener_.joinable()) opener_.join();
    if (device_ != Device::Open) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// On the audio thread.
void AudioBackendSdl::Feed(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<AudioBackendSdl*>(self);
    const int samples = bytes / static_cast<int>(sizeof(Sint16));
    const int frames = samples / backend->channels_;
    if (backend->suspended()) {
        std::fill_n(reinterpret_cast<Sint16*>(stream), samples, Sint16{0});
        return;
    }
    backend->scratch_.resize(static_cast<size_t>(samples));
    backend->mixer().Render(backend->scratch_.data(), frames, backend->channels_);
    auto* out = reinterpret_cast<Sint16*>(stream);
    for (int i = 0; i < frames * backend->channels_; ++i)
        out[i] = static_cast<Sint16>(std::lround(backend->scratch_[i] * 32767.0f));
    for (int i = frames * backend->channels_; i < samples; ++i) out[i] = 0;
}

}  // namespace gb
