/*
 * Runs posted closures on a fixed set of worker threads, and batches others for whichever thread
 * calls Drain. Post and Work meet at the jobs_ deque under the mutex, with the condition variable
 * waking sleepers. Once stopping_ is set new jobs are refused, but workers leave only when the
 * deque is empty.
 */
#include "platform/runtime/ThreadPool.h"

#include <exception>
#include <string>

#include "platform/runtime/Log.h"

namespace folimo {

namespace {
// An exception leaving a worker's thread function would end the process, and one leaving Drain
// would drop the rest of its batch.
void RunGuarded(const std::function<void()>& fn, const char* where) {
    try {
        fn();
    } catch (const std::exception& e) {
        PlatformLog::Error(std::string(where) + " failed: " + e.what());
    } catch (...) {
        PlatformLog::Error(std::string(where) + " failed");
    }
}
}  // namespace

ThreadPool::ThreadPool(unsigned threads) {
    // With no worker at all, accepted jobs would never run.
    if (threads == 0) threads = 1;
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() { Shutdown(); }

bool ThreadPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return false;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void ThreadPool::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && threads_.empty()) return;
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined without the lock, because workers need it to take the remaining jobs.
    for (auto& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        RunGuarded(job, "worker job");
    }
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

bool MainThreadQueue::Empty() {
    std::lock_guard lock(mutex_);
    return actions_.empty();
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so actions run unlocked; one that calls Post would otherwise block on
        // mutex_.
        batch.swap(actions_);
    }
    for (auto& a : batch) RunGuarded(a, "main-thread action");
}

}  // namespace folimo
