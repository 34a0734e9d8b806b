// Plays animations of one skeleton on numbered tracks and tells listeners
// when an animation starts, reaches a named event, and completes a
// play-through. Higher tracks are applied over lower ones.
//
// Delivery rules the game relies on:
// - Notifications are delivered from Update, in the order they happened,
//   even when one update spans several events or several loops: events of
//   one play-through in time order, then its complete, then the next one's.
// - Complete fires at the end of every play-through (each loop of a looping
//   animation; once for a one-shot, which then holds its last pose).
// - Listeners may set or clear animations from inside a notification. A
//   replaced or cleared entry delivers nothing more (its later events and
//   completes never happened), the new entry's start follows in the same
//   delivery, and other tracks' notifications are unaffected.
// - Replacing an animation does not complete the old one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/SkeletonData.h"

namespace gb {

class Skeleton;

/// One animation playing on a track. Owned by the AnimationState; a pointer
/// stays valid until the entry is replaced or its track cleared, and for the
/// rest of the notification being delivered.
class TrackEntry {
public:
    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    /// Seconds of one play-through.
    float duration() const { return animation_->duration; }
    /// Seconds played since the entry started (scaled, all loops).
    float trackTime() const { return trackTime_; }
    /// Position inside the current play-through, 0 to duration. Inside a
    /// notification: the moment it happened (the event's time, the duration
    /// for a complete).
    float animationTime() const { return inNote_ ? noteTime_ : animationTime_; }
    /// A one-shot reached its end, or a loop finished at least one play-through.
    bool IsComplete() const { return completedLoops() > 0; }
    /// Play-throughs finished so far (inside a notification: up to its moment).
    int completedLoops() const { return inNote_ ? noteLoops_ : completedLoops_; }
    /// Seconds over which the previous animation blends into this one.
    float mixDuration() const { return mixDuration_; }
    /// False once the entry was replaced or cleared.
    bool active() const { return active_; }

    /// Speed multiplier of this entry alone (the state's timeScale applies
    /// on top). 0 freezes it; negative values are treated as 0.
    float timeScale = 1.0f;

private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    bool active_ = false;
    float trackTime_ = 0.0f;
    float animationTime_ = 0.0f;
    int completedLoops_ = 0;
    // the animation being blended out while this one blends in
    const Animation* mixFrom_ = nullptr;
    float mixFromTime_ = 0.0f;
    bool mixFromLoop_ = false;
    float mixDuration_ = 0.0f;
    float mixTime_ = 0.0f;
    // what the entry reads as while one of its notifications is delivered
    bool inNote_ = false;
    float noteTime_ = 0.0f;
    int noteLoops_ = 0;
    // Animation::Apply's key hints for the animation and the one mixing out,
    // sized once for the largest animation of the skeleton data so that
    // starting animations never allocates. Only speed depends on them.
    std::vector<uint32_t> keyHints_;
    std::vector<uint32_t> mixFromKeyHints_;
};

/// Identifies a registered listener for RemoveListener.
using AnimationListenerId = int;

class AnimationState {
public:
    using EntryListener = std::function<void(TrackEntry&)>;
    using EventListener = std::function<void(TrackEntry&, const AnimationEvent&)>;

    /// Precondition: `data` is not null.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }

    /// Multiplies every track's speed. 0 freezes the skeleton (no
    /// notifications); negative values are treated as 0.
    float timeScale = 1.0f;

    /// Starts `animationName` on `trackIndex` (0 to kMaxTracks − 1) from its
    /// beginning, replacing what plays there (which does not complete).
    /// With `mixDuration` > 0 the old pose blends into the new one over that
    /// many seconds. Returns the new entry, or null (and a warning) for an
    /// unknown animation or bad track, leaving the track as it was.
    TrackEntry* SetAnimation(int trackIndex, const std::string& animationName, bool loop, float mixDuration = 0.0f);
    /// Same with an animation of this skeleton's data.
    TrackEntry* SetAnimation(int trackIndex, const Animation* animation, bool loop, float mixDuration = 0.0f);
    /// Stops the track; nothing more is delivered for its entry.
    void ClearTrack(int trackIndex);
    void ClearTracks();

    /// The entry playing on the track, or null.
    TrackEntry* GetCurrent(int trackIndex) const;
    /// True while the track has a looping entry or a one-shot that has not ended.
    bool IsPlaying(int trackIndex) const;
    /// True when the track's entry has finished at least one play-through.
    bool IsComplete(int trackIndex) const;
    /// Seconds of one play-through of the named animation (0 if unknown).
    float AnimationDuration(const std::string& animationName) const { return data_->AnimationDuration(animationName); }

    /// Advances every track by `deltaSeconds` × timeScale and delivers the
    /// notifications of that span. Must not be called from a listener.
    void Update(float deltaSeconds);
    /// Poses `skeleton` (bones and slots from their base, then every track
    /// in order). Does not update world transforms.
    void Apply(Skeleton& skeleton) const;

    AnimationListenerId AddStartListener(EntryListener listener);
    AnimationListenerId AddCompleteListener(EntryListener listener);
    AnimationListenerId AddEventListener(EventListener listener);
    /// Safe from inside a notification (the listener gets nothing more).
    void RemoveListener(AnimationListenerId id);
    void ClearListeners();

    static constexpr int kMaxTracks = 8;
    /// Most play-throughs one Update walks through; a larger backlog of a
    /// tiny looping animation is skipped rather than flooding listeners.
    static constexpr int kMaxLoopsPerUpdate = 64;

private:
    enum class NoteType { Start, Event, Complete };
    struct Note {
        NoteType type;
        TrackEntry* entry;
        const AnimationEvent* event;
        float time;  // animation time of the moment
        int loops;   // play-throughs completed by then
    };
    struct Listener {
        AnimationListenerId id;
        NoteType type;
        EntryListener entryFn;
        EventListener eventFn;
        bool removed = false;
    };

    TrackEntry* NewEntry();
    /// A fresh entry with its key hints sized for this skeleton's animations.
    std::unique_ptr<TrackEntry> MakeEntry() const;
    void Retire(TrackEntry* entry);
    void Advance(TrackEntry& entry, float delta);
    void QueueEvents(TrackEntry& entry, float from, float to, bool includeEnd);
    void Deliver();
    AnimationListenerId AddListener(NoteType type, EntryListener entryFn, EventListener eventFn);

    std::shared_ptr<const SkeletonData> data_;
    // most timelines of any one animation of data_
    size_t maxTimelines_ = 0;
    std::vector<TrackEntry*> tracks_;
    static constexpr int kPreparedEntries = 3;
    std::vector<std::unique_ptr<TrackEntry>> entries_;  // owns every entry ever made
    std::vector<TrackEntry*> freeEntries_;
    std::vector<TrackEntry*> retired_;  // recycled once no queued note can name them
    std::vector<Note> queue_;
    std::vector<std::unique_ptr<Listener>> listeners_;
    AnimationListenerId nextListenerId_ = 1;
    bool delivering_ = false;
    bool listenersDirty_ = false;
};

}  // namespace gb
