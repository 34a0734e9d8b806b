// Where audio players' sounds go. One backend is chosen at start-up: the
// SDL2_mixer one when a device opens, otherwise the headless one, which
// plays nothing but keeps the same playing/stopped state by clip length.
// Players reach it through AudioBackend::Current(); game code never does.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"

namespace gb {

class AudioBackend {
public:
    /// A voice is one player's slot in the backend; it plays one clip at a time.
    using Voice = int32_t;
    static constexpr Voice kNoVoice = -1;

    AudioBackend();
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    /// Reserves a voice for a player.
    virtual Voice CreateVoice() = 0;
    /// Stops the voice and gives its slot back.
    virtual void ReleaseVoice(Voice voice) = 0;
    /// Starts `clip` from its beginning on `voice` (stopping what it played) at
    /// `volume` 0–1, repeating forever when `loop`.
    virtual void Play(Voice voice, const AudioClip& clip, float volume, bool loop) = 0;
    /// Converts `clip` for the device ahead of its first Play, so no frame of
    /// the game pays for it. Optional; Play prepares on demand.
    virtual void Prepare(const AudioClip& /*clip*/) {}
    /// Silences the voice at once.
    virtual void Stop(Voice voice) = 0;
    /// Changes the volume (0–1) of a voice, also while it plays.
    virtual void SetVolume(Voice voice, float volume) = 0;
    /// True from Play until the clip ends (never, when looping) or Stop.
    virtual bool IsPlaying(Voice voice) const = 0;
    /// "sdl" or "headless", for logs and tests.
    virtual const char* name() const = 0;

    enum class DeviceState { Ready, Opening, Unusable };
    /// Where a device opened in the background stands (`wait` blocks until
    /// it is known); the outcome is logged once, on the caller's thread.
    virtual DeviceState Settle(bool /*wait*/) { return DeviceState::Ready; }

    /// Holds every voice where it is and sends silence (the player switched
    /// away); voices go on from there when released. Any thread may ask.
    void SetSuspended(bool on) { suspended_ = on; }
    bool suspended() const { return suspended_; }

    /// Identifies this backend instance; players re-create their voice when it changes.
    uint64_t serial() const { return serial_; }

    /// The installed backend; installs a headless one if none was chosen.
    static AudioBackend& Current();
    /// The installed backend, or null.
    static AudioBackend* Installed();
    /// Chooses the backend once at start: headless runs get the headless one;
    /// otherwise the SDL2_mixer one, whose device opens in the background.
    static AudioBackend& Start(bool headless);
    /// Called once a frame: when the device turned out not to open, falls
    /// back to the headless backend (with a log line), so sounds still end on
    /// time. `wait` blocks until the device's fate is known.
    static void SettleDevice(bool wait = false);
    /// Replaces the installed backend (tests); null uninstalls.
    static void Install(std::unique_ptr<AudioBackend> backend);
    /// Closes the device; players fall back to a headless backend afterwards.
    static void Shutdown();

private:
    uint64_t serial_;
    std::atomic<bool> suspended_{false};
};

}  // namespace gb
