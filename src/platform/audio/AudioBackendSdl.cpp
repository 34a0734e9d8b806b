#include "platform/audio/AudioBackendSdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/system/Log.h"

namespace gb {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
constexpr int kDeviceChunkSamples = 1024;  // ~23 ms at 44.1 kHz: low latency without underruns

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

struct AudioBackendSdl::Impl {
    struct Chunk {
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct VoiceState {
        bool used = false;
        int channel = -1;
        float volume = 1.0f;
    };

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    int allocatedChannels = 0;
    std::vector<Voice> channelOwner;  // which voice last started on each channel
    std::vector<VoiceState> voices;
    std::vector<Voice> freeVoices;
    std::unordered_map<uint64_t, Chunk> chunks;  // by clip id

    bool Valid(Voice v) const { return v >= 0 && static_cast<size_t>(v) < voices.size() && voices[v].used; }

    bool Owns(Voice v, int channel) const {
        return channel >= 0 && channel < allocatedChannels && channelOwner[channel] == v && Mix_Playing(channel);
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto it = chunks.find(clip.id());
        if (it != chunks.end()) return it->second.chunk;
        Chunk& c = chunks[clip.id()];
        SDL_AudioCVT cvt;
        const int built = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate(), format,
                                            static_cast<Uint8>(channels), frequency);
        if (built < 0) {
            Log::Error("Audio: cannot convert clip ", clip.name(), ": ", SDL_GetError());
            return nullptr;
        }
        const size_t inBytes = clip.samples().size() * sizeof(float);
        c.bytes.resize(std::max<size_t>(1, inBytes * std::max(1, cvt.len_mult)));
        if (inBytes > 0) std::memcpy(c.bytes.data(), clip.samples().data(), inBytes);
        cvt.buf = c.bytes.data();
        cvt.len = static_cast<int>(inBytes);
        if (built == 1 && SDL_ConvertAudio(&cvt) < 0) {
            Log::Error("Audio: cannot convert clip ", clip.name(), ": ", SDL_GetError());
            return nullptr;
        }
        const size_t outBytes = built == 1 ? static_cast<size_t>(cvt.len_cvt) : inBytes;
        c.bytes.resize(std::max<size_t>(1, outBytes));
        c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(outBytes));
        if (!c.chunk) Log::Error("Audio: cannot load clip ", clip.name(), ": ", Mix_GetError());
        return c.chunk;
    }

    int FreeChannel() {
        for (int ch = 0; ch < allocatedChannels; ++ch)
            if (!Mix_Playing(ch)) return ch;
        if (allocatedChannels >= kMaxChannels) return -1;
        const int before = allocatedChannels;
        allocatedChannels = Mix_AllocateChannels(std::min(kMaxChannels, allocatedChannels * 2));
        channelOwner.resize(allocatedChannels, kNoVoice);
        return allocatedChannels > before ? before : -1;
    }
};

std::unique_ptr<AudioBackendSdl> AudioBackendSdl::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: SDL audio unavailable: ", SDL_GetError());
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so every clip
    // is converted once to exactly this format.
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, 2, kDeviceChunkSamples, nullptr, 0) != 0) {
        Log::Warning("Audio: cannot open the audio device: ", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    Mix_QuerySpec(&impl->frequency, &impl->format, &impl->channels);
    impl->allocatedChannels = Mix_AllocateChannels(kInitialChannels);
    impl->channelOwner.assign(impl->allocatedChannels, kNoVoice);
    Log::Info("Audio device open: ", impl->frequency, " Hz, ", impl->channels, " channels, ",
              impl->allocatedChannels, " mixer channels");
    return std::unique_ptr<AudioBackendSdl>(new AudioBackendSdl(std::move(impl)));
}

AudioBackendSdl::AudioBackendSdl(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

AudioBackendSdl::~AudioBackendSdl() {
    Mix_HaltChannel(-1);
    for (auto& [id, c] : impl_->chunks)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    impl_->chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Voice AudioBackendSdl::CreateVoice() {
    Voice v;
    if (!impl_->freeVoices.empty()) {
        v = impl_->freeVoices.back();
        impl_->freeVoices.pop_back();
    } else {
        v = static_cast<Voice>(impl_->voices.size());
        impl_->voices.emplace_back();
    }
    impl_->voices[v] = Impl::VoiceState{true, -1, 1.0f};
    return v;
}

void AudioBackendSdl::ReleaseVoice(Voice voice) {
    if (!impl_->Valid(voice)) return;
    Stop(voice);
    impl_->voices[voice] = Impl::VoiceState{};
    impl_->freeVoices.push_back(voice);
}

void AudioBackendSdl::Play(Voice voice, const AudioClip& clip, float volume, bool loop) {
    if (!impl_->Valid(voice)) return;
    Stop(voice);
    Mix_Chunk* chunk = impl_->ChunkFor(clip);
    if (!chunk) return;
    const int channel = impl_->FreeChannel();
    if (channel < 0) {
        Log::Warning("Audio: every mixer channel is busy, ", clip.name(), " not played");
        return;
    }
    Impl::VoiceState& v = impl_->voices[voice];
    v.volume = volume;
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Audio: cannot play ", clip.name(), ": ", Mix_GetError());
        return;
    }
    v.channel = channel;
    impl_->channelOwner[channel] = voice;
}

void AudioBackendSdl::Prepare(const AudioClip& clip) { impl_->ChunkFor(clip); }

void AudioBackendSdl::Stop(Voice voice) {
    if (!impl_->Valid(voice)) return;
    Impl::VoiceState& v = impl_->voices[voice];
    if (impl_->Owns(voice, v.channel)) Mix_HaltChannel(v.channel);
    v.channel = -1;
}

void AudioBackendSdl::SetVolume(Voice voice, float volume) {
    if (!impl_->Valid(voice)) return;
    Impl::VoiceState& v = impl_->voices[voice];
    v.volume = volume;
    if (impl_->Owns(voice, v.channel)) Mix_Volume(v.channel, MixerVolume(volume));
}

bool AudioBackendSdl::IsPlaying(Voice voice) const {
    return impl_->Valid(voice) && impl_->Owns(voice, impl_->voices[voice].channel);
}

}  // namespace gb
