/*
 * Plays the game's sounds and music through AudioPlayer components on its own object. A request
 * names a TypeClip, which is looked up in the `clips` table; one-shot sounds then take an idle
 * player from a growing pool, while loops and non-overlapping sounds keep a player in their
 * ClipModel. Music has a single player of its own, which a routine can fade out before handing
 * over to a callback. The first instance created becomes `Ins` and also serves the
 * DataHooks::playClip hook. The mute flags are checked when a sound is about to start, so setting
 * one does not stop what is already playing.
 */
#include "world/SoundManager.h"

#include "core/Config.h"
#include "data/DataHooks.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace gb {

namespace {

// Enough pooled players for a busy fight, so the pool rarely reallocates mid-level.
constexpr size_t kReservedPlayers = 24;
constexpr size_t kWarmPlayers = 8;
// Slack for the frame-time sums when deciding that a real-time fade is over.
constexpr double kFadeEpsilon = 1e-6;

// Indexed by the TypeClip value and used as the lookup key in the AudioLibrary, so the order must
// follow the enum. The assertion below catches a wrong count but not two swapped names.
constexpr const char* kClipNames[] = {
    "start", "musicGamePlay", "menu1",
    "tempestAtk1", "tempestAtk2", "tempestAtk3", "tempestSkill1", "tempestSkill2", "tempestSkill3", "tempestSkill4",
    "vanguardAtk1", "vanguardAtk2", "vanguardAtk3", "vanguardSkill1", "vanguardSkill2", "vanguardSkill3", "vanguardSkill4",
    "blasterAtk1", "blasterAtk2", "blasterAtk3", "blasterSkill1", "blasterSkill2", "blasterSkill3", "blasterSkill4",
    "archerAtk1", "archerAtk2", "archerAtk3", "archerSkill1", "archerSkill2", "archerSkill3", "archerSkill4",
    "titanAtk1", "titanAtk2", "titanAtk3", "titanSkill1", "titanSkill2", "titanSkill3", "titanSkill4",
    "heroStart", "heroHurt", "heroDie", "collectCoin", "collectItem", "startGame", "heroLevelUp", "win", "gameOver",
    "click", "buyCoin", "buyGem", "equip", "unEquip", "unlockHero", "heroRun",
    "enemyAtkClose", "enemyAtkShot", "enemyAtkLand", "enemyHurt", "enemyDie", "enemyBomb",
    "boss1Atk", "boss1Skill", "boss2Atk", "boss2Skill", "boss3Atk", "boss3Skill", "boss4Atk", "boss4Skill",
    "bossDie", "bossApear", "clickBack", "popup", "trasition", "denied", "upgrade", "bigBoom", "iceBreak", "end",
};
static_assert(sizeof(kClipNames) / sizeof(kClipNames[0]) == static_cast<size_t>(TypeClip::end) + 1,
              "every TypeClip needs a name");

// Both ends are included. The names "start" and "end" fall outside this range and get no model.
constexpr int kFirstSound = static_cast<int>(TypeClip::musicGamePlay);
constexpr int kLastSound = static_cast<int>(TypeClip::iceBreak);

}  // namespace

// A value outside the enum gives an empty string, not null, so the result can be logged directly.
const char* SoundManager::ClipName(TypeClip clip) {
    const int i = static_cast<int>(clip);
    return i >= 0 && i <= static_cast<int>(TypeClip::end) ? kClipNames[i] : "";
}

// A second instance destroys its whole object and returns before touching the hook or making
// players, so the first one keeps working undisturbed.
void SoundManager::OnCreated() {
    if (Ins && Ins != this) {
        Log::Info("SoundManager: another instance exists, destroying ", gameObject().name);
        scene().Destroy(&gameObject());
        return;
    }
    Ins = this;
    // The player's mutes last from one launch to the next.
    if (Settings::Exists()) {
        isMuteMusic = Settings::Get().GetInt(Config::KEY_MUTE_MUSIC, 0) != 0;
        isMuteSound = Settings::Get().GetInt(Config::KEY_MUTE_SOUND, 0) != 0;
        // Creates the music player at once, at volume 0. The spare list is still empty here, so
        // this does not use up one of the warm players made below.
        if (isMuteMusic) MuteMusic(0);
    }
    // Looks up `Ins` at each call and captures nothing, so the hook does not hold on to a
    // particular manager.
    DataHooks::playClip = [](TypeClip clip) {
        if (Ins) Ins->PlayClipSingle(clip, 1.0f);
    };
    audioSource.reserve(kReservedPlayers);
    // The players of the first sounds are made here, with the level, rather
    // than at the first hit of the fight.
    spare_.reserve(kWarmPlayers);
    for (size_t i = 0; i < kWarmPlayers; ++i) spare_.push_back(gameObject().AddComponent<AudioPlayer>());
}

// A rejected duplicate also ends up here; without this check it would clear the instance and the
// hook of the manager that stays.
void SoundManager::OnDestroyed() {
    if (Ins != this) return;
    Ins = nullptr;
    DataHooks::playClip = nullptr;
}

// Takes a warm player while there are any, then adds new components. The player leaves the spare
// list, so no two users are given the same one.
AudioPlayer* SoundManager::AddPlayer() {
    if (spare_.empty()) return gameObject().AddComponent<AudioPlayer>();
    AudioPlayer* player = spare_.front();
    spare_.erase(spare_.begin());  // in the order they were made, as if made now
    return player;
}

// There is one flag per clip, not per problem: after the first warning a clip stays quiet even if
// something else is wrong with it. A negative value becomes huge in the cast and is stopped by the
// size check.
void SoundManager::WarnOnce(TypeClip clip, const char* problem) {
    const size_t i = static_cast<size_t>(clip);
    if (i >= warned_.size() || warned_.test(i)) return;
    warned_.set(i);
    Log::Warning("SoundManager: ", ClipName(clip), " (", static_cast<int>(clip), ") ", problem);
}

// `clipDefault` remembers the last model found. An unknown clip therefore replays that one, and
// nothing plays if none has been found yet.
void SoundManager::PlayClipSingle(TypeClip clip, float vol) {
    if (isMuteSound || isMuteAll) return;
    bool found = false;
    for (const auto& model : clips) {
        if (model && model->type == clip) {
            clipDefault = model;
            found = true;
            break;
        }
    }
    if (!found) WarnOnce(clip, "has no model; the previous sound plays instead");
    if (!clipDefault) return;
    ClipModel& model = *clipDefault;
    if (!model.clip) WarnOnce(model.type, "has no clip");
    // The model's own volume wins unless it is 0, which means "use the caller's": 0.5 in the model
    // with vol 1 plays at 0.5, 0 in the model plays at 1.
    const float v = model.volume != 0.0f ? model.volume : vol;

    // Such a sound never overlaps itself: a request during playback is dropped. The clip is
    // assigned just once, when its player is made.
    if (model.unRecycle) {
        AudioPlayer* own = model.audioSource.Get();
        if (!own) {
            own = AddPlayer();
            model.audioSource = own;
            own->SetClip(model.clip);
        } else if (own->isPlaying()) {
            return;
        }
        own->SetVolume(v);
        own->Play();
        return;
    }

    // Reuses the first idle player and adds one when all are busy, so three overlapping hits need
    // three players. Loop and music players are not in this list and cannot be taken over.
    AudioPlayer* player = nullptr;
    for (AudioPlayer* p : audioSource) {
        if (!p->isPlaying()) {
            player = p;
            break;
        }
    }
    if (!player) {
        player = AddPlayer();
        audioSource.push_back(player);
    }
    player->SetClip(model.clip);
    player->SetVolume(v);
    player->Play();
}

// Asking again while the loop runs changes nothing, not even the volume. Here `vol` is used as
// given and the model's volume is not consulted.
void SoundManager::PlayClipLoop(TypeClip clip, float vol) {
    if (isMuteSound || isMuteAll) return;
    std::shared_ptr<ClipModel> model = GetClip(clip);
    if (!model) {
        WarnOnce(clip, "has no model; the loop is not played");
        return;
    }
    AudioPlayer* own = model->audioSource.Get();
    if (!own) {
        own = AddPlayer();
        model->audioSource = own;
    } else if (own->isPlaying()) {
        return;
    }
    own->SetClip(model->clip);
    own->SetLoop(true);
    own->SetVolume(vol);
    own->Play();
}

void SoundManager::PauseClipLoop(TypeClip clip) {
    for (const auto& model : clips) {
        if (!model || model->type != clip) continue;
        if (AudioPlayer* own = model->audioSource.Get(); own && own->isPlaying()) own->Stop();
    }
}

AudioPlayer* SoundManager::music() {
    if (!musicTemp) musicTemp = AddPlayer();
    return musicTemp.Get();
}

// A track that is playing is never replaced. To change tracks, stop the music first, or fade it
// and call this from the fade's callback.
void SoundManager::PlayMusic(TypeClip clip, float vol) {
    AudioPlayer* player = music();
    if (player->isPlaying()) return;
    if (isMuteMusic || isMuteAll) return;
    std::shared_ptr<ClipModel> model = GetClip(clip);
    if (!model) {
        WarnOnce(clip, "has no model; no music plays");
        return;
    }
    player->SetClip(model->clip);
    player->SetLoop(true);
    player->SetVolume(model->volume != 0.0f ? model->volume : vol);
    player->Play();
}

// Reads musicTemp directly so that stopping does not create a player. The volume returns to 1
// because a finished fade leaves it at 0.
void SoundManager::StopMusic() {
    AudioPlayer* player = musicTemp.Get();
    if (!player || !player->isPlaying()) return;
    player->Stop();
    player->SetVolume(1.0f);
}

// With no music playing it returns without running the callback. A second call during a fade
// replaces the routine and continues from the volume already reached, so the sound does not jump
// back up.
void SoundManager::FadeMusic(std::function<void()> callback, float time) {
    AudioPlayer* player = music();
    if (!player->isPlaying()) return;
    if (fade_ != 0) StopRoutine(fade_);
    fade_ = StartRoutine(FadeRoutine(player->volume(), time, callback));
    if (fade_ == 0) {
        // An inactive manager cannot run routines; switch tracks at once rather than never.
        Log::Warning("SoundManager: inactive, music stopped without a fade");
        StopMusic();
        if (callback) callback();
    }
}

// The parameters are taken by value because the routine outlives the call that started it.
Routine SoundManager::FadeRoutine(float from, float seconds, std::function<void()> callback) {
    // Unscaled time lets the fade go on while game time is slowed or paused.
    const double start = Time::UnscaledTimeD();
    for (;;) {
        // Waiting before anything else gives FadeMusic time to store the routine's id in fade_;
        // ending earlier would let that assignment overwrite the 0 set below.
        co_await NextFrame{};
        AudioPlayer* player = musicTemp.Get();
        // Someone else stopped the track: there is nothing left to fade.
        if (!player || !player->isPlaying()) break;
        const double elapsed = Time::UnscaledTimeD() - start;
        // Tested before the division below, so a fade of 0 seconds ends here on its first frame.
        if (elapsed >= seconds - kFadeEpsilon) {
            player->SetVolume(0.0f);
            StopMusic();
            break;
        }
        // Linear from the starting volume: from 0.8 over 2 seconds, the volume after 0.5 seconds
        // is 0.6.
        player->SetVolume(from * static_cast<float>(1.0 - elapsed / seconds));
    }
    // Cleared before the callback, so a callback that starts another fade does not try to stop the
    // routine it is running in. The callback also runs when the track was stopped from elsewhere.
    fade_ = 0;
    if (callback) callback();
}

// Sets only the player's volume, 0 for silence and 1 for full; the track keeps running and
// isMuteMusic is left alone.
void SoundManager::MuteMusic(int volume) { music()->SetVolume(static_cast<float>(volume)); }

std::shared_ptr<SoundManager::ClipModel> SoundManager::GetClip(TypeClip clip) const {
    for (const auto& model : clips)
        if (model && model->type == clip) return model;
    return nullptr;
}

// Appends to `clips` without clearing it. After a second call each type is listed twice, and
// lookups return the earlier model.
void SoundManager::CreateAutoSound() {
    for (int i = kFirstSound; i <= kLastSound; ++i) {
        auto model = std::make_shared<ClipModel>();
        model->type = static_cast<TypeClip>(i);
        clips.push_back(std::move(model));
    }
}

std::vector<std::shared_ptr<SoundManager::ClipModel>> SoundManager::BuildClipTable(const AudioLibrary& library) {
    std::vector<std::shared_ptr<ClipModel>> table;
    table.reserve(kLastSound - kFirstSound + 1);
    for (int i = kFirstSound; i <= kLastSound; ++i) {
        auto model = std::make_shared<ClipModel>();
        model->type = static_cast<TypeClip>(i);
        const char* name = ClipName(model->type);
        // A missing clip still gets its model, so the sound is found later and reported as having
        // no clip instead of replaying the previous one.
        if (library.Has(name)) model->clip = library.Find(name);
        else Log::Warning("SoundManager: no clip for ", name);
        // Footsteps come every few frames while running; overlapping them only makes mud.
        model->unRecycle = model->type == TypeClip::heroRun;
        table.push_back(std::move(model));
    }
    return table;
}

}  // namespace gb
