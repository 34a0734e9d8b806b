// Loading work that the start path should not wait for: a list of jobs run
// once each, in order, on a few threads of their own, while whoever needs
// one job's result calls Ensure(i), which waits for that job when a thread
// has it under way, or runs it on the calling thread when none has started
// it yet. A browser page has no threads: there every job runs at its Ensure.
//
//     LoadAhead ahead;
//     ahead.Start({[&] { parsed[0] = Parse(files[0]); }, [&] { parsed[1] = Parse(files[1]); }}, 2);
//     ...
//     ahead.Ensure(1);  // parsed[1] is ready from here on
//
// A job must not throw and must touch only what no other job touches. The
// destructor lets the threads finish the jobs under way and skips the rest.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace gb {

class LoadAhead {
public:
    LoadAhead() = default;
    ~LoadAhead() { Stop(); }
    LoadAhead(const LoadAhead&) = delete;
    LoadAhead& operator=(const LoadAhead&) = delete;

    /// Forgets any earlier jobs (waiting for those under way) and starts
    /// `threads` threads on these (fewer when there are fewer jobs).
    void Start(std::vector<std::function<void()>> jobs, int threads);
    /// Job `i` has run when this returns (no-op for an index out of range).
    void Ensure(size_t i);
    /// Every job has run when this returns.
    void EnsureAll();
    size_t size() const { return jobs_.size(); }
    /// True once Ensure or a thread has finished job `i`.
    bool done(size_t i) const { return i < jobs_.size() && jobs_[i].done.load(std::memory_order_acquire); }
    /// Skips the jobs not started yet and waits for the threads.
    void Stop();

private:
    struct Job {
        std::function<void()> run;
        std::once_flag once;
        std::atomic<bool> done{false};
    };
    void RunJob(Job& job);

    std::vector<Job> jobs_;
    std::vector<std::thread> threads_;
    std::atomic<size_t> next_{0};
    std::atomic<bool> stop_{false};
};

}  // namespace gb
