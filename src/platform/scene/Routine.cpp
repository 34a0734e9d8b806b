#include "platform/scene/Routine.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <memory>

#include "platform/system/Log.h"
#include "platform/scene/Time.h"

namespace gb {

namespace {

/// Free routine frames by size class. Frames are only ever used on the main
/// thread (no threads in game logic), so no locking.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    /// Larger frames are rare (routines with big locals) and use the heap.
    static constexpr std::size_t kClasses = 64;

    void* Allocate(std::size_t size) {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) return ::operator new(size);
        if (!free_[c]) Refill(c);
        FreeFrame* f = free_[c];
        free_[c] = f->next;
        return f;
    }

    void Release(void* frame, std::size_t size) noexcept {
        const std::size_t c = ClassOf(size);
        if (c >= kClasses) {
            ::operator delete(frame);
            return;
        }
        FreeFrame* f = static_cast<FreeFrame*>(frame);
        f->next = free_[c];
        free_[c] = f;
    }

    void Warm() {
        for (std::size_t c = 0; c < kClasses; ++c)
            if (!free_[c]) Refill(c);
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }

    // A fight reaches new peaks of live routines for a long while; carving
    // frames from blocks of about 8 KiB makes each new peak cost one heap
    // allocation per block instead of one per frame. Blocks are never freed.
    void Refill(std::size_t c) {
        const std::size_t bytes = (c + 1) * kGranule;
        const std::size_t count = std::max<std::size_t>(4, 8192 / bytes);
        char* block = static_cast<char*>(::operator new(bytes * count));
        for (std::size_t i = count; i-- > 0;) {
            auto* f = reinterpret_cast<FreeFrame*>(block + i * bytes);
            f->next = free_[c];
            free_[c] = f;
        }
    }

    FreeFrame* free_[kClasses] = {};
};

FramePool& Frames() {
    // Never destroyed: frames may be released during static destruction.
    static FramePool* pool = new FramePool();
    return *pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Frames().Allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { Frames().Release(frame, size); }

void Routine::promise_type::WarmPool() { Frames().Warm(); }

namespace {
template <class E>
const char* NameOf(const E& e) {
    return e.name ? e.name : "";
}
}  // namespace

const char* RoutineScheduler::Intern(const char* name) {
    if (!name) return nullptr;
    // Few distinct names exist, so a list beats hashing a temporary string.
    // They are kept in one fixed block, so that the first delayed call of a
    // kind in the middle of a fight does not allocate (the heap only once
    // the block is full).
    struct Names {
        std::vector<const char*> known;
        char block[16384];
        size_t used = 0;
        Names() { known.reserve(512); }
    };
    static auto* names = new Names();
    for (const char* known : names->known)
        if (std::strcmp(known, name) == 0) return known;
    const size_t length = std::strlen(name) + 1;
    char* copy = nullptr;
    if (names->used + length <= sizeof names->block) {
        copy = names->block + names->used;
        names->used += length;
    } else {
        copy = new char[length];
    }
    std::memcpy(copy, name, length);
    names->known.push_back(copy);
    return copy;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    waitKind = WaitKind::GameTime;
    waitUntil = Time::GameTimeD() + static_cast<double>(w.seconds);
    suspendFrame = Time::FrameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    waitKind = WaitKind::RealTime;
    waitUntil = Time::UnscaledTimeD() + static_cast<double>(w.seconds);
    suspendFrame = Time::FrameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::Frame;
    suspendFrame = Time::FrameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    waitKind = WaitKind::Predicate;
    predicate = std::move(w.predicate);
    suspendFrame = Time::FrameCount();
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine child) {
    RoutineScheduler* scheduler = RoutineScheduler::Current();
    if (!scheduler || !child.Valid()) return {true};
    bool finished = false;
    RoutineId id = scheduler->StartChild(std::move(child), &finished);
    if (finished || id == 0) return {true};
    waitKind = WaitKind::Child;
    this->child = id;
    suspendFrame = Time::FrameCount();
    return {false};
}

RoutineScheduler::RoutineScheduler() { entries_.reserve(256); }

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Behaviour* owner, Routine routine, const char* name) {
    if (!routine.Valid()) return 0;
    Entry e;
    e.id = nextId_++;
    e.handle = routine.Release();
    e.owner = owner;
    e.name = Intern(name);
    entries_.push_back(std::move(e));
    const RoutineId id = entries_.back().id;
    Resume(entries_.size() - 1);
    return id;
}

RoutineId RoutineScheduler::StartChild(Routine child, bool* finishedAtOnce) {
    const Entry* parent = Find(resumingId_);
    Behaviour* owner = parent ? parent->owner : nullptr;
    Entry e;
    e.id = nextId_++;
    e.handle = child.Release();
    e.owner = owner;
    e.parent = resumingId_;
    entries_.push_back(std::move(e));
    const RoutineId id = entries_.back().id;
    Resume(entries_.size() - 1);
    const Entry* after = Find(id);
    *finishedAtOnce = !after || after->dead;
    return id;
}

void RoutineScheduler::Resume(size_t index) {
    if (entries_[index].dead || entries_[index].handle.done()) return;
    Routine::Handle h = entries_[index].handle;
    RoutineScheduler* prevCurrent = current_;
    const RoutineId prevResuming = resumingId_;
    current_ = this;
    resumingId_ = entries_[index].id;
    entries_[index].running = true;
    h.promise().waitKind = Routine::WaitKind::None;
    h.resume();
    current_ = prevCurrent;
    resumingId_ = prevResuming;
    // Starting routines from inside may have grown the vector; the index stays
    // valid because entries are only erased by the sweep in Tick.
    Entry& e = entries_[index];
    e.running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error("Routine stopped by an error: ", ex.what());
        } catch (...) {
            Log::Error("Routine stopped by an unknown error");
        }
        h.promise().error = nullptr;
        e.dead = true;
    }
    if (h.done()) e.dead = true;
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const auto& p = e.handle.promise();
    if (p.waitKind == Routine::WaitKind::Child) {
        const Entry* child = Find(p.child);
        return !child || child->dead;
    }
    if (Time::FrameCount() <= p.suspendFrame) return false;
    switch (p.waitKind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame: return true;
        case Routine::WaitKind::GameTime: return Time::GameTimeD() >= p.waitUntil - 1e-9;
        case Routine::WaitKind::RealTime: return Time::UnscaledTimeD() >= p.waitUntil - 1e-9;
        case Routine::WaitKind::Predicate: return !p.predicate || p.predicate();
        case Routine::WaitKind::Child: break;
    }
    return false;
}

void RoutineScheduler::Tick() {
    // Routines started during this pass have already run to their first wait.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        if (Ready(entries_[i])) Resume(i);
    }
    // A child that finished this pass lets its parent continue in the same
    // frame; parents may sit before or after it in the list.
    bool resumed = true;
    while (resumed) {
        resumed = false;
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (e.dead || e.handle.promise().waitKind != Routine::WaitKind::Child) continue;
            if (Ready(e)) {
                Resume(i);
                resumed = true;
            }
        }
    }
    if (current_ != nullptr) return;  // never sweep while a routine runs
    // Compacts in place, keeping the start order (std::stable_partition would
    // take a temporary buffer from the heap every frame).
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead) {
            entries_[i].handle.destroy();
            continue;
        }
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_) {
        if (e.dead) continue;
        if (e.id == id) e.dead = true;
    }
    // Children of a stopped routine stop with it.
    for (auto& e : entries_)
        if (!e.dead && e.parent == id) Stop(e.id);
}

void RoutineScheduler::StopAll(Behaviour* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.dead = true;
}

void RoutineScheduler::StopNamed(Behaviour* owner, const std::string& name) {
    for (auto& e : entries_)
        if (!e.dead && e.owner == owner && name == NameOf(e)) Stop(e.id);
}

bool RoutineScheduler::IsRunningNamed(const Behaviour* owner, const std::string& name) const {
    for (const auto& e : entries_)
        if (!e.dead && e.owner == owner && name == NameOf(e)) return true;
    return false;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    const Entry* e = Find(id);
    return e && !e->dead;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& e : entries_)
        if (!e.dead) ++n;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        if (e.running) {
            e.dead = true;
            continue;
        }
        e.handle.destroy();
        e.handle = nullptr;
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handle; }),
                   entries_.end());
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) const {
    for (const auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

}  // namespace gb
