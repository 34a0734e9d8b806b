/*
 * Each voice is a small record, and nothing ticks it forward: Play fixes an end time on the
 * unscaled clock, and IsPlaying compares that with the clock when asked. A clip that has run out
 * therefore keeps its playing flag set.
 */
#include "platform/audio/AudioBackendHeadless.h"

#include "platform/scene/Time.h"

namespace gb {

AudioBackend::Voice AudioBackendHeadless::CreateVoice() {
    Voice voice;
    if (!free_.empty()) {
        voice = free_.back();
        free_.pop_back();
    } else {
        voice = static_cast<Voice>(voices_.size());
        voices_.emplace_back();
    }
    voices_[voice] = State{};
    voices_[voice].used = true;
    return voice;
}

void AudioBackendHeadless::ReleaseVoice(Voice voice) {
    // A second release of the same voice stops here, so its index cannot enter free_ twice and be
    // handed to two players.
    if (!Valid(voice)) return;
    voices_[voice] = State{};
    free_.push_back(voice);
}

void AudioBackendHeadless::Play(Voice voice, const AudioClip& clip, float volume, bool loop) {
    if (!Valid(voice)) return;
    State& s = voices_[voice];
    s.playing = true;
    // A looping clip of length zero would never end. With the loop dropped, endTime equals now and
    // IsPlaying is false at once.
    s.loop = loop && clip.length() > 0.0;
    s.endTime = Time::UnscaledTimeD() + clip.length();
    s.volume = volume;
}

void AudioBackendHeadless::Stop(Voice voice) {
    if (Valid(voice)) voices_[voice].playing = false;
}

void AudioBackendHeadless::SetVolume(Voice voice, float volume) {
    if (Valid(voice)) voices_[voice].volume = volume;
}

bool AudioBackendHeadless::IsPlaying(Voice voice) const {
    if (!Valid(voice)) return false;
    const State& s = voices_[voice];
    return s.playing && (s.loop || Time::UnscaledTimeD() < s.endTime);
}

float AudioBackendHeadless::VolumeOf(Voice voice) const { return Valid(voice) ? voices_[voice].volume : 0.0f; }

}  // namespace gb
