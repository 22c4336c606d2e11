#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace folimo::devserver {

// Set once when the server stops; waits of handlers end with it.
class StopSignal {
public:
    void Raise() {
        std::lock_guard lock(mutex_);
        raised_ = true;
        wake_.notify_all();
    }
    bool raised() const {
        std::lock_guard lock(mutex_);
        return raised_;
    }
    // False when the server stopped during the wait.
    template <class Duration>
    bool Sleep(Duration d) const {
        std::unique_lock lock(mutex_);
        return !wake_.wait_for(lock, d, [this] { return raised_; });
    }
    void WaitForever() const {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return raised_; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable wake_;
    bool raised_ = false;
};

}  // namespace folimo::devserver
