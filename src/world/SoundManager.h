// The one place the game plays audio. Short sounds overlap freely on a pool
// of players that grows to the most sounds ever heard at once; a model marked
// unRecycle plays on its own player and never overlaps itself; one music
// track at a time plays on a dedicated player and fades out in real time.
//
//     SoundManager::Ins->PlayClipSingle(TypeClip::collectCoin, 1);
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EnumControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace gb {

class AudioLibrary;

class SoundManager : public Behaviour {
public:
    /// Ties a sound identifier to its clip. Models are shared: `clipDefault`
    /// and `clips` point at the same model, and its own player lives in it.
    struct ClipModel {
        std::shared_ptr<const AudioClip> clip;
        TypeClip type = TypeClip::start;
        /// The model's own player, made on first use by the looping and unRecycle paths.
        Handle<AudioPlayer> audioSource;
        /// Volume to play at; 0 means the caller's volume.
        float volume = 0.0f;
        /// Plays on the model's own player and never overlaps itself.
        bool unRecycle = false;
    };

    /// The music player; may be set before the first frame, else made on first use.
    Handle<AudioPlayer> musicTemp;
    /// Players for overlapping short sounds, in creation order; only grows.
    std::vector<AudioPlayer*> audioSource;
    /// The sound table.
    std::vector<std::shared_ptr<ClipModel>> clips;
    /// The model played last, replayed when an identifier has no model.
    std::shared_ptr<ClipModel> clipDefault;

    /// The single instance.
    static inline SoundManager* Ins = nullptr;
    /// Short sounds and loops are silent. Not saved: every launch starts unmuted.
    static inline bool isMuteSound = false;
    /// New music does not start.
    static inline bool isMuteMusic = false;
    /// Both of the above.
    static inline bool isMuteAll = false;

    /// Plays a short sound at `vol` (0–1), or at the model's own volume when it has one.
    void PlayClipSingle(TypeClip clip, float vol);
    /// Starts a looping sound on its model's own player, unless it already plays.
    void PlayClipLoop(TypeClip clip, float vol);
    /// Stops the looping sounds of that identifier.
    void PauseClipLoop(TypeClip clip);

    /// The music player (made on first use).
    AudioPlayer* music();
    /// Starts a looping track, unless a track is already playing or music is muted.
    void PlayMusic(TypeClip clip, float vol);
    /// Stops the track and puts the player's volume back to 1.
    void StopMusic();
    /// Fades the playing track to silence over `time` seconds of real time
    /// (pauses do not hold it), then stops it and calls `callback`. Nothing
    /// happens, and `callback` is not called, when no track is playing. A new
    /// fade replaces one in progress (only the newest callback runs).
    void FadeMusic(std::function<void()> callback, float time);
    /// Sets the music player's volume (0 mutes, 1 unmutes; no track is started).
    void MuteMusic(int volume);

    /// The first model of that identifier, or null.
    std::shared_ptr<ClipModel> GetClip(TypeClip clip) const;

    /// Authoring aid: appends one empty model for every identifier 1–76, in order.
    void CreateAutoSound();

    /// The game's sound table: one model for every identifier 1–76 with the
    /// library's clip of the same name (a warning for each missing clip).
    static std::vector<std::shared_ptr<ClipModel>> BuildClipTable(const AudioLibrary& library);
    /// The name of an identifier, as its recipe file is named ("tempestAtk1"); "" when out of range.
    static const char* ClipName(TypeClip clip);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    Routine FadeRoutine(float from, float seconds, std::function<void()> callback);
    AudioPlayer* AddPlayer();
    /// Warns once per identifier about table problems, so a missing sound cannot flood the log.
    void WarnOnce(TypeClip clip, const char* problem);

    RoutineId fade_ = 0;
    std::bitset<static_cast<size_t>(TypeClip::end) + 1> warned_;
    /// Players made with the manager and not handed out yet: the first
    /// sounds of a level take one of these instead of building a component.
    std::vector<AudioPlayer*> spare_;
};

}  // namespace gb
