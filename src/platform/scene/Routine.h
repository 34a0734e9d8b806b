// Timed behaviour written as C++20 coroutines:
//
//     Routine Blink() {
//         co_await WaitForSeconds(0.4f);   // game time
//         body->SetActive(false);
//     }
//     StartRoutine(Blink());
//
// A routine belongs to a behaviour and stops for good when that behaviour's
// object is deactivated or destroyed, or on StopRoutine/StopAllRoutines.
// Routines resume in frame step 4, after the per-frame hooks, and never in
// the frame in which they suspended.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Coroutine.h"

namespace gb {

class Behaviour;
class RoutineScheduler;

/// Identifies a started routine; 0 means none.
using RoutineId = uint64_t;

/// Waits this many seconds of scaled game time (frozen while the scale is 0).
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
/// Waits this many seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
/// Waits until the next frame's routine step.
struct NextFrame {};
/// Waits until the predicate holds (checked once per frame).
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

/// The return type of a routine function. Move-only; hand it to
/// Behaviour::StartRoutine or co_await it from another routine (the caller
/// then continues when the inner routine ends).
class Routine {
public:
    enum class WaitKind : uint8_t { None, GameTime, RealTime, Frame, Predicate, Child };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0.0;
        uint64_t suspendFrame = 0;
        RoutineId child = 0;
        std::function<bool()> predicate;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}

        /// Routine frames come from a pool of size classes: hits, blinks and
        /// delayed calls start routines every frame, and reusing the freed
        /// frames keeps a running level from touching the heap.
        static void* operator new(std::size_t size);
        /// Gives every size class of the pool its first block now, so that
        /// the first routine of each size in a level does not reach the
        /// heap mid-fight (the engine calls it when it starts).
        static void WarmPool();
        static void operator delete(void* frame, std::size_t size) noexcept;
        void unhandled_exception() { error = std::current_exception(); }

        coro::suspend_always await_transform(WaitForSeconds w);
        coro::suspend_always await_transform(WaitForSecondsRealtime w);
        coro::suspend_always await_transform(NextFrame);
        coro::suspend_always await_transform(WaitUntil w);
        struct ChildAwaiter {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(coro::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_ = nullptr;
};

/// Runs every routine of one scene. Owned by the Scene; game code uses the
/// Behaviour methods instead.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    /// Starts `routine` for `owner` and runs it at once up to its first wait.
    /// Returns 0 (and does not run it) if the routine is empty.
    RoutineId Start(Behaviour* owner, Routine routine, const char* name = nullptr);
    /// Stops one routine; no effect if it has ended.
    void Stop(RoutineId id);
    /// Stops every routine of `owner`.
    void StopAll(Behaviour* owner);
    /// Stops the routines of `owner` started under `name` (delayed calls).
    void StopNamed(Behaviour* owner, const std::string& name);
    /// True if `owner` has a live routine started under `name`.
    bool IsRunningNamed(const Behaviour* owner, const std::string& name) const;
    /// True while the routine has not ended or been stopped.
    bool IsRunning(RoutineId id) const;
    /// Resumes every routine whose wait is over (frame step 4).
    void Tick();
    /// Number of live routines.
    size_t Count() const;
    /// Stops everything (scene teardown).
    void Clear();

    /// The scheduler currently resuming a routine (for nested awaits).
    static RoutineScheduler* Current() { return current_; }

private:
    struct Entry {
        RoutineId id = 0;
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        /// An interned name (see Intern), or null.
        const char* name = nullptr;
        RoutineId parent = 0;
        bool dead = false;
        bool running = false;
    };
    friend struct Routine::promise_type;

    void Resume(size_t index);
    bool Ready(const Entry& e) const;
    Entry* Find(RoutineId id);
    const Entry* Find(RoutineId id) const;
    RoutineId StartChild(Routine child, bool* finishedAtOnce);
    /// The one stored copy of `name`: delayed calls reuse a handful of names,
    /// so each is copied once instead of at every start.
    static const char* Intern(const char* name);

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    RoutineId resumingId_ = 0;
    static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace gb
