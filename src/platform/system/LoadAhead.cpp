/*
 * Runs each job at most once, on whichever thread reaches it first. Workers draw indices from the
 * shared counter, Ensure goes straight to one job, and both meet at the job's once_flag, which
 * makes latecomers wait.
 */
#include "platform/system/LoadAhead.h"

#include <algorithm>

#include "platform/system/Browser.h"

namespace gb {

void LoadAhead::Start(std::vector<std::function<void()>> jobs, int threads) {
    // Workers hold references into jobs_, so they must be joined before it is replaced.
    Stop();
    // Jobs hold a once_flag and cannot move: the list is made at its size.
    jobs_ = std::vector<Job>(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) jobs_[i].run = std::move(jobs[i]);
    next_ = 0;
    stop_ = false;
    if (Browser::kInBrowser) return;
    const int count = std::min(threads, static_cast<int>(jobs_.size()));
    for (int t = 0; t < count; ++t) {
        threads_.emplace_back([this] {
            for (size_t i = next_++; i < jobs_.size() && !stop_; i = next_++) RunJob(jobs_[i]);
        });
    }
}

void LoadAhead::RunJob(Job& job) {
    std::call_once(job.once, [&job] {
        if (job.run) job.run();
        // Pairs with the acquire in done(): a caller that sees true also sees the job's results.
        job.done.store(true, std::memory_order_release);
    });
}

void LoadAhead::Ensure(size_t i) {
    if (i < jobs_.size()) RunJob(jobs_[i]);
}

void LoadAhead::EnsureAll() {
    for (Job& job : jobs_) RunJob(job);
}

void LoadAhead::Stop() {
    stop_ = true;
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

}  // namespace gb
