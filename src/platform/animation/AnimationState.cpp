/*
 * Runs the clocks of the animations on a fixed set of tracks, reports what they pass, and poses a
 * skeleton from them. Update first advances the tracks and queues notes for what happened, and
 * only then calls the listeners, so callbacks never run in the middle of advancing. Setting an
 * animation swaps the track's entry at once but merely queues its start. Replaced entries stay
 * parked until the queue has been emptied, because queued notes still point at them. Posing is a
 * separate call that reads the clocks and rebuilds the pose from setup.
 */
#include "platform/animation/AnimationState.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/system/Log.h"
#include "platform/animation/Skeleton.h"

namespace gb {

namespace {
/// Notes queued in one update before the queue would grow; covers several
/// tracks crossing a few loops with a handful of events each.
constexpr size_t kQueueReserve = 64;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    assert(data_ && "AnimationState needs data");
    // Has to come before entries are made below, since MakeEntry sizes the hint buffers by this
    // maximum.
    for (const auto& anim : data_->animations) maxTimelines_ = std::max(maxTimelines_, anim->TimelineCount());
    tracks_.assign(kMaxTracks, nullptr);
    queue_.reserve(kQueueReserve);
    entries_.reserve(kMaxTracks * 2);
    freeEntries_.reserve(kMaxTracks * 2);
    retired_.reserve(kMaxTracks * 2);
    // The entries a character cycles through (the one playing, the one mixing
    // out), made with the skeleton rather than at its first animations.
    for (int i = 0; i < kPreparedEntries; ++i) entries_.push_back(MakeEntry());
    // Pushed in reverse because NewEntry takes from the back: with three prepared entries the
    // order is 2, 1, 0, and entry 0 is handed out first.
    for (int i = kPreparedEntries; i-- > 0;) freeEntries_.push_back(entries_[static_cast<size_t>(i)].get());
}

std::unique_ptr<TrackEntry> AnimationState::MakeEntry() const {
    auto e = std::make_unique<TrackEntry>();
    e->keyHints_.assign(maxTimelines_, 0);
    e->mixFromKeyHints_.assign(maxTimelines_, 0);
    return e;
}

TrackEntry* AnimationState::NewEntry() {
    TrackEntry* e;
    if (!freeEntries_.empty()) {
        e = freeEntries_.back();
        freeEntries_.pop_back();
    } else {
        // Growing entries_ moves only the owning pointers, so entry addresses held by tracks,
        // notes and callers stay good.
        entries_.push_back(MakeEntry());
        e = entries_.back().get();
    }
    // keep the hint buffers (and their capacity) across the reset
    std::vector<uint32_t> hints = std::move(e->keyHints_);
    std::vector<uint32_t> mixFromHints = std::move(e->mixFromKeyHints_);
    *e = TrackEntry();
    // Key positions of the previous animation are of no use to the next one. The mix-from hints
    // need no clearing: SetAnimation overwrites them when there is a mix, and without one they are
    // not read.
    std::fill(hints.begin(), hints.end(), 0u);
    e->keyHints_ = std::move(hints);
    e->mixFromKeyHints_ = std::move(mixFromHints);
    return e;
}

// Only marks and parks the entry. Queued notes may still name it, and a listener may be holding it
// right now, so Deliver makes it reusable after its walk.
void AnimationState::Retire(TrackEntry* entry) {
    entry->active_ = false;
    retired_.push_back(entry);
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, const std::string& animationName, bool loop, float mixDuration) {
    const Animation* anim = data_->FindAnimation(animationName);
    if (!anim) {
        Log::Warning("Skeleton ", data_->name, ": no animation named ", animationName);
        return nullptr;
    }
    return SetAnimation(trackIndex, anim, loop, mixDuration);
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, const Animation* animation, bool loop, float mixDuration) {
    if (trackIndex < 0 || trackIndex >= kMaxTracks) {
        Log::Warning("Skeleton ", data_->name, ": track ", trackIndex, " out of range");
        return nullptr;
    }
    if (!animation) {
        Log::Warning("Skeleton ", data_->name, ": null animation for track ", trackIndex);
        return nullptr;
    }
    TrackEntry* old = tracks_[static_cast<size_t>(trackIndex)];
    TrackEntry* e = NewEntry();
    e->animation_ = animation;
    e->track_ = trackIndex;
    e->loop_ = loop;
    e->active_ = true;
    // The outgoing side is a single animation with its clock. If `old` was itself still blending,
    // the animation it was blending from is dropped here.
    if (old && mixDuration > 0.0f) {
        e->mixFrom_ = old->animation_;
        e->mixFromTime_ = old->animationTime_;
        e->mixFromLoop_ = old->loop_;
        e->mixDuration_ = mixDuration;
        // the old animation carries on from where it was, and so do its key searches
        std::copy(old->keyHints_.begin(), old->keyHints_.end(), e->mixFromKeyHints_.begin());
    }
    if (old) Retire(old);
    tracks_[static_cast<size_t>(trackIndex)] = e;
    // Goes out with the next Update or, when called from a listener, later in the delivery already
    // running. An entry replaced before then never announces its start.
    queue_.push_back({NoteType::Start, e, nullptr, 0.0f, 0});
    return e;
}

void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= kMaxTracks) return;
    TrackEntry*& slot = tracks_[static_cast<size_t>(trackIndex)];
    if (slot) Retire(slot);
    slot = nullptr;
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < kMaxTracks; ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= kMaxTracks) return nullptr;
    return tracks_[static_cast<size_t>(trackIndex)];
}

bool AnimationState::IsPlaying(int trackIndex) const {
    const TrackEntry* e = GetCurrent(trackIndex);
    // A finished one-shot stays on its track and keeps posing the skeleton, so having a current
    // entry is not enough to count as playing.
    return e && (e->loop_ || e->completedLoops_ == 0);
}

bool AnimationState::IsComplete(int trackIndex) const {
    const TrackEntry* e = GetCurrent(trackIndex);
    return e && e->completedLoops_ > 0;
}

// Covers from ≤ time < to, plus `to` itself when includeEnd is set. Adjoining spans thus queue a
// boundary event once: an event at 0.5 is left out of the span 0 to 0.5 and taken by the one
// starting at 0.5. Stopping at the first later event relies on the events being sorted.
void AnimationState::QueueEvents(TrackEntry& entry, float from, float to, bool includeEnd) {
    for (const AnimationEvent& ev : entry.animation_->events) {
        if (ev.time < from) continue;
        if (ev.time > to || (ev.time == to && !includeEnd)) break;
        queue_.push_back({NoteType::Event, &entry, &ev, ev.time, entry.completedLoops_});
    }
}

void AnimationState::Advance(TrackEntry& entry, float delta) {
    entry.trackTime_ += delta;
    const float duration = entry.animation_->duration;
    if (!entry.loop_) {
        // Without this return, a finished one-shot would queue its end events and another complete
        // on each update. trackTime_ has already been advanced and goes on counting.
        if (entry.completedLoops_ > 0) return;  // holds its last pose
        const float from = entry.animationTime_;
        const float to = from + delta;
        if (to >= duration) {
            QueueEvents(entry, from, duration, true);
            entry.completedLoops_ = 1;
            queue_.push_back({NoteType::Complete, &entry, nullptr, duration, 1});
            entry.animationTime_ = duration;
        } else {
            QueueEvents(entry, from, to, false);
            entry.animationTime_ = to;
        }
        return;
    }
    // A looping animation without length completes once per update. The loop below could not use
    // up `remaining` with a zero duration, and its fmod would yield NaN.
    if (duration <= 0.0f) {
        QueueEvents(entry, 0.0f, 0.0f, true);
        ++entry.completedLoops_;
        queue_.push_back({NoteType::Complete, &entry, nullptr, 0.0f, entry.completedLoops_});
        return;
    }
    float t = entry.animationTime_;
    float remaining = delta;
    // With duration 1, t 0.75 and delta 1.5, the first pass queues events from 0.75 to 1 and a
    // complete, leaving 1.25. The second covers a whole play-through and completes again, leaving
    // 0.25. The third queues events before 0.25 and stops there.
    for (int loops = 0;;) {
        const float toEnd = duration - t;
        if (remaining < toEnd) {
            QueueEvents(entry, t, t + remaining, false);
            t += remaining;
            break;
        }
        QueueEvents(entry, t, duration, true);
        // Raised after the play-through's events are queued and before its complete, so those
        // events report the earlier count and the complete includes itself.
        ++entry.completedLoops_;
        queue_.push_back({NoteType::Complete, &entry, nullptr, duration, entry.completedLoops_});
        remaining -= toEnd;
        t = 0.0f;
        // Past the limit only the position is kept. The skipped play-throughs queue nothing and
        // are not added to completedLoops_.
        if (++loops >= kMaxLoopsPerUpdate) {
            t = std::fmod(remaining, duration);
            break;
        }
        // Landing exactly on the end leaves t at 0, and an event at time 0 is queued by the next
        // update, whose span begins there.
        if (remaining <= 0.0f) break;
    }
    entry.animationTime_ = t;
}

void AnimationState::Update(float deltaSeconds) {
    // A nested call would clear the queue that the outer delivery is still walking.
    if (delivering_) {
        Log::Warning("Skeleton ", data_->name, ": AnimationState::Update called from a listener; ignored");
        return;
    }
    const float stateScale = std::max(timeScale, 0.0f);
    for (TrackEntry* e : tracks_) {
        if (!e) continue;
        const float delta = deltaSeconds * stateScale * std::max(e->timeScale, 0.0f);
        // Written as a negation so that a NaN delta is skipped too, instead of spreading into the
        // clocks.
        if (!(delta > 0.0f)) continue;
        // The outgoing animation only moves its clock and queues no events. It runs on the new
        // entry's delta, so that entry's timeScale sets the speed of both the old motion and the
        // blend.
        if (e->mixFrom_) {
            e->mixTime_ += delta;
            const float fromDuration = e->mixFrom_->duration;
            e->mixFromTime_ += delta;
            if (e->mixFromLoop_ && fromDuration > 0.0f) e->mixFromTime_ = std::fmod(e->mixFromTime_, fromDuration);
            else e->mixFromTime_ = std::min(e->mixFromTime_, fromDuration);
            if (e->mixTime_ >= e->mixDuration_) e->mixFrom_ = nullptr;
        }
        Advance(*e, delta);
    }
    // Runs even if no track advanced, so starts queued since the last update still go out.
    Deliver();
}

void AnimationState::Deliver() {
    delivering_ = true;
    // Listeners may queue more notes (a new entry's start) while we walk,
    // so index rather than iterate, and copy each note out first.
    for (size_t i = 0; i < queue_.size(); ++i) {
        const Note note = queue_[i];
        // Checked once per note: if a listener replaces the entry, the remaining listeners of this
        // same note still hear it, and later notes for that entry are dropped.
        if (!note.entry->active_) continue;  // replaced or cleared before this moment
        TrackEntry& entry = *note.entry;
        // Fixed before the calls, so a listener added during a note first hears the next one. The
        // raw pointer below survives growth of listeners_, which holds its elements by unique_ptr.
        const size_t count = listeners_.size();
        for (size_t l = 0; l < count; ++l) {
            Listener* listener = listeners_[l].get();
            if (listener->removed || listener->type != note.type) continue;
            // set per call: a listener may deliver nothing else, but an
            // entry can be read by several listeners of the same note
            entry.inNote_ = true;
            entry.noteTime_ = note.time;
            entry.noteLoops_ = note.loops;
            if (note.type == NoteType::Event) listener->eventFn(entry, *note.event);
            else listener->entryFn(entry);
            entry.inNote_ = false;
        }
    }
    // Emptied before the retired entries are recycled, so that no note can refer to an entry that
    // has been handed out again.
    queue_.clear();
    delivering_ = false;
    freeEntries_.insert(freeEntries_.end(), retired_.begin(), retired_.end());
    retired_.clear();
    if (listenersDirty_) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->removed; }),
                         listeners_.end());
        listenersDirty_ = false;
    }
}

namespace {
// An animation given to SetAnimation from other data may have more
// timelines than the hints hold; it then searches without them.
uint32_t* HintsFor(const Animation& animation, std::vector<uint32_t>& hints) {
    return animation.TimelineCount() <= hints.size() ? hints.data() : nullptr;
}
}  // namespace

void AnimationState::Apply(Skeleton& skeleton) const {
    // Starting from setup each time keeps blends from piling up between calls and lets values of
    // cleared tracks disappear.
    skeleton.SetBonesToSetupPose();
    skeleton.ResetSlotsToBase();
    // the entries' key hints are a search cache, not state: updating them
    // here leaves the pose the same
    for (TrackEntry* e : tracks_) {
        if (!e) continue;
        uint32_t* hints = HintsFor(*e->animation_, e->keyHints_);
        if (e->mixFrom_ && e->mixDuration_ > 0.0f) {
            // The old animation is laid down at full weight and the new one blended over it. With
            // mixTime_ 0.1 of 0.4, a is 0.25, and an x of 20 under the old and 100 under the new
            // becomes 40. Attachments cannot be blended, so the old one's switches count only in
            // the first half.
            const float a = std::clamp(e->mixTime_ / e->mixDuration_, 0.0f, 1.0f);
            e->mixFrom_->Apply(skeleton, e->mixFromTime_, 1.0f, a < 0.5f, HintsFor(*e->mixFrom_, e->mixFromKeyHints_));
            e->animation_->Apply(skeleton, e->animationTime_, a, true, hints);
            e->mixFrom_->BlendOutUnkeyed(skeleton, *e->animation_, a);
        } else {
            e->animation_->Apply(skeleton, e->animationTime_, 1.0f, true, hints);
        }
    }
}

// Only the callback that fits `type` is set, and Deliver picks between the two by that type. Ids
// count upwards and are not reused, so an old id cannot remove a newer listener.
AnimationListenerId AnimationState::AddListener(NoteType type, EntryListener entryFn, EventListener eventFn) {
    auto l = std::make_unique<Listener>();
    l->id = nextListenerId_++;
    l->type = type;
    l->entryFn = std::move(entryFn);
    l->eventFn = std::move(eventFn);
    listeners_.push_back(std::move(l));
    return listeners_.back()->id;
}

AnimationListenerId AnimationState::AddStartListener(EntryListener listener) {
    return AddListener(NoteType::Start, std::move(listener), nullptr);
}

AnimationListenerId AnimationState::AddCompleteListener(EntryListener listener) {
    return AddListener(NoteType::Complete, std::move(listener), nullptr);
}

AnimationListenerId AnimationState::AddEventListener(EventListener listener) {
    return AddListener(NoteType::Event, nullptr, std::move(listener));
}

void AnimationState::RemoveListener(AnimationListenerId id) {
    for (auto& l : listeners_) {
        if (l->id != id) continue;
        l->removed = true;
        listenersDirty_ = true;
    }
    // During a delivery the listener is only flagged, because erasing it could destroy the
    // callback that is running. Deliver erases it after the walk. An unknown id changes nothing.
    if (!delivering_ && listenersDirty_) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->removed; }),
                         listeners_.end());
        listenersDirty_ = false;
    }
}

void AnimationState::ClearListeners() {
    // The flags silence the listeners for the rest of a running delivery, while ones added
    // afterwards are unflagged and survive its clean-up.
    for (auto& l : listeners_) l->removed = true;
    listenersDirty_ = true;
    if (!delivering_) {
        listeners_.clear();
        listenersDirty_ = false;
    }
}

}  // namespace gb
