#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace folimo {

// Worker threads of a Runtime. Shutdown runs what is queued, then joins.
class ThreadPool {
public:
    explicit ThreadPool(unsigned threads);
    ~ThreadPool();

    // False once shut down: the job was not taken.
    bool Post(std::function<void()> job);
    void Shutdown();

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

// Actions that any thread posts for the main thread; drained once per frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> action);
    // Runs what was queued before the drain began; later posts wait for the next one.
    void Drain();
    bool Empty();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> actions_;
};

}  // namespace folimo
