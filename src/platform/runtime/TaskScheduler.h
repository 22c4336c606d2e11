#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/runtime/Cancellation.h"

namespace folimo {

// Suspended frame-bound waits of one Runtime, resumed by its frame loop.
class TaskScheduler {
public:
    enum class Phase { Update, EndOfFrame };

    struct Wait {
        std::coroutine_handle<> handle;
        Phase phase = Phase::Update;
        // Resume once this holds; null means at the first pass of the phase.
        std::function<bool()> ready;
        CancellationToken ct;
        bool* cancelled = nullptr;          // set before resuming a cancelled wait
        std::exception_ptr* failed = nullptr;  // set before resuming a wait whose condition threw
        std::int64_t notBeforeFrame = 0;
    };

    // Thread-safe: a body running on a worker may wait for the next frame.
    void Add(Wait wait);

    void RunPhase(Phase phase, std::int64_t frame);

    // Resumes every wait with a cancellation; later waits are cancelled at once.
    void ShutDown();
    bool ShuttingDown() const;

    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<Wait> waits_;
    bool shuttingDown_ = false;
};

}  // namespace folimo
