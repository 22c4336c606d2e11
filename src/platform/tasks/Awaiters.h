#pragma once

#include <coroutine>
#include <functional>
#include <vector>

#include "platform/runtime/Cancellation.h"
#include "platform/runtime/TaskScheduler.h"
#include "platform/tasks/Task.h"

namespace folimo {

// A wait resumed by the current Runtime's frame loop. A cancelled wait resumes
// its body with OperationCanceledException.
class FrameWait {
public:
    explicit FrameWait(TaskScheduler::Wait wait) : wait_(std::move(wait)) {}
    // A wait whose condition already holds.
    static FrameWait Completed() {
        FrameWait w{TaskScheduler::Wait{}};
        w.completed_ = true;
        return w;
    }

    bool await_ready();
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const {
        if (failed_) std::rethrow_exception(failed_);
        if (cancelled_) throw OperationCanceledException();
    }

private:
    TaskScheduler::Wait wait_;
    std::exception_ptr failed_;
    bool cancelled_ = false;
    bool completed_ = false;
};

FrameWait NextFrame(CancellationToken ct = {});
FrameWait DelayFrames(int frames, CancellationToken ct = {});
// Scaled game time, or unscaled frame time with ignoreTimeScale.
FrameWait Delay(double seconds, bool ignoreTimeScale = false, CancellationToken ct = {});
FrameWait Delay(double seconds, CancellationToken ct);
// The predicate is tested at the wait and then once per frame. Name a capturing lambda
// before the co_await: g++ 12 destroys one written inside it twice when the wait is cancelled.
FrameWait WaitUntil(std::function<bool()> predicate, CancellationToken ct = {});
FrameWait WaitWhile(std::function<bool()> predicate, CancellationToken ct = {});
FrameWait EndOfFrame(CancellationToken ct = {});

// Moves the body onto the Runtime's worker threads.
class ThreadPoolSwitch {
public:
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> h);
    void await_resume() const {
        if (refused_) throw OperationCanceledException();
    }

private:
    bool refused_ = false;
};

// Brings the body back to the main thread at the next drain of its queue.
class MainThreadSwitch {
public:
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

ThreadPoolSwitch SwitchToThreadPool();
MainThreadSwitch SwitchToMainThread();

// Tasks start hot, so awaiting them one by one waits for all of them together.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks) results.push_back(co_await t);
    co_return results;
}

}  // namespace folimo
