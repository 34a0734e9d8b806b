// A component that plays one clip at a time: set the clip, volume and loop
// flag, then Play. Several players on one object play independently. The
// sound stops when the player's object is disabled or destroyed.
#pragma once

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace gb {

class AudioPlayer : public Component {
public:
    ~AudioPlayer() override;

    /// The clip Play starts. Changing it stops a playing clip.
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);

    /// Volume 0–1 (clamped); applies at once, also while playing.
    float volume() const { return volume_; }
    void SetVolume(float volume);

    /// Whether Play repeats the clip until Stop. Takes effect at the next Play.
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    /// Starts the clip from its beginning (restarting it if it plays). Without
    /// a clip, or on an inactive object, nothing plays.
    void Play();
    /// Stops the clip at once.
    void Stop();
    /// True from Play until the clip has played through (never ends when
    /// looping) or Stop is called.
    bool isPlaying() const;

    /// Silences every player at once, each held where it is until released
    /// (the player switched away from the game); see AudioBackend::SetSuspended.
    static void SetAllSuspended(bool on) { AudioBackend::Current().SetSuspended(on); }
    static bool AllSuspended() { return AudioBackend::Current().suspended(); }

protected:
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    /// The voice in the current backend, made on first use or after the backend changed.
    AudioBackend::Voice EnsureVoice();
    /// The voice if it belongs to the installed backend, else kNoVoice.
    AudioBackend::Voice LiveVoice() const;
    void ReleaseVoice();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
    uint64_t backendSerial_ = 0;
};

}  // namespace gb
