/*
 * Plays a clip through one backend voice, made on the first Play and reused after that. A voice
 * handle only means something together with the serial of the backend that made it, so code acting
 * on an existing voice asks LiveVoice first and does nothing when that backend is gone or
 * replaced. Disabling stops the sound but keeps the voice; destruction gives it back.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"

namespace gb {

AudioPlayer::~AudioPlayer() { ReleaseVoice(); }

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioBackend::Voice v = LiveVoice(); v != AudioBackend::kNoVoice) AudioBackend::Current().SetVolume(v, volume_);
}

void AudioPlayer::Play() {
    if (!clip_) {
        Log::Debug("AudioPlayer on ", gameObject().name, ": Play without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Debug("AudioPlayer on ", gameObject().name, ": Play while inactive, ", clip_->name(), " not played");
        return;
    }
    const AudioBackend::Voice v = EnsureVoice();
    AudioBackend::Current().Play(v, *clip_, volume_, loop_);
}

void AudioPlayer::Stop() {
    if (AudioBackend::Voice v = LiveVoice(); v != AudioBackend::kNoVoice) AudioBackend::Current().Stop(v);
}

bool AudioPlayer::isPlaying() const {
    const AudioBackend::Voice v = LiveVoice();
    return v != AudioBackend::kNoVoice && AudioBackend::Current().IsPlaying(v);
}

void AudioPlayer::OnDisabled() { Stop(); }

void AudioPlayer::OnDestroyed() { ReleaseVoice(); }

AudioBackend::Voice AudioPlayer::EnsureVoice() {
    AudioBackend& backend = AudioBackend::Current();
    // A new serial means the stored handle came from an earlier backend, so it is overwritten
    // rather than reused.
    if (voice_ == AudioBackend::kNoVoice || backendSerial_ != backend.serial()) {
        voice_ = backend.CreateVoice();
        backendSerial_ = backend.serial();
    }
    return voice_;
}

AudioBackend::Voice AudioPlayer::LiveVoice() const {
    const AudioBackend* backend = AudioBackend::Installed();
    if (!backend || voice_ == AudioBackend::kNoVoice || backend->serial() != backendSerial_) return AudioBackend::kNoVoice;
    return voice_;
}

void AudioPlayer::ReleaseVoice() {
    if (AudioBackend::Voice v = LiveVoice(); v != AudioBackend::kNoVoice) AudioBackend::Current().ReleaseVoice(v);
    // Clearing the handle lets this run twice: OnDestroyed and the destructor both call it, and
    // the second call finds nothing to release.
    voice_ = AudioBackend::kNoVoice;
}

}  // namespace gb
