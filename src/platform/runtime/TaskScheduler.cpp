#include "platform/runtime/TaskScheduler.h"

#include <exception>
#include <string>

#include "platform/runtime/Log.h"

namespace folimo {

void TaskScheduler::Add(Wait wait) {
    std::lock_guard lock(mutex_);
    waits_.push_back(std::move(wait));
}

bool TaskScheduler::ShuttingDown() const {
    std::lock_guard lock(mutex_);
    return shuttingDown_;
}

std::size_t TaskScheduler::PendingCount() const {
    std::lock_guard lock(mutex_);
    return waits_.size();
}

namespace {
void Resume(std::coroutine_handle<> h) {
    try {
        h.resume();
    } catch (const std::exception& e) {
        PlatformLog::Error(std::string("task resumption failed: ") + e.what());
    } catch (...) {
        PlatformLog::Error("task resumption failed");
    }
}
}  // namespace

void TaskScheduler::RunPhase(Phase phase, std::int64_t frame) {
    // Waits added while this pass runs belong to a later pass.
    std::vector<Wait> current;
    {
        std::lock_guard lock(mutex_);
        current.swap(waits_);
    }
    std::vector<Wait> kept;
    kept.reserve(current.size());
    for (Wait& w : current) {
        if (w.phase != phase) {
            kept.push_back(std::move(w));
            continue;
        }
        if (w.ct.IsCancellationRequested()) {
            if (w.cancelled) *w.cancelled = true;
            Resume(w.handle);
            continue;
        }
        if (frame < w.notBeforeFrame) {
            kept.push_back(std::move(w));
            continue;
        }
        bool ready = true;
        if (w.ready) {
            // A condition that throws would throw again every frame: the body gets the
            // exception once, as if its wait had thrown it.
            try {
                ready = w.ready();
            } catch (...) {
                if (w.failed) *w.failed = std::current_exception();
            }
        }
        if (ready) {
            Resume(w.handle);
        } else {
            kept.push_back(std::move(w));
        }
    }
    std::lock_guard lock(mutex_);
    kept.insert(kept.end(), std::make_move_iterator(waits_.begin()), std::make_move_iterator(waits_.end()));
    waits_.swap(kept);
}

void TaskScheduler::ShutDown() {
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
    }
    // A body that catches the cancellation and waits again is cancelled again at once;
    // the bound only stops a body that refuses to end.
    for (int round = 0; round < 100; ++round) {
        std::vector<Wait> current;
        {
            std::lock_guard lock(mutex_);
            if (waits_.empty()) return;
            current.swap(waits_);
        }
        for (Wait& w : current) {
            if (w.cancelled) *w.cancelled = true;
            Resume(w.handle);
        }
    }
    PlatformLog::Error("tasks still waiting at teardown");
}

}  // namespace folimo
