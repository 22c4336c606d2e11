/*
 * Builds the waits that a coroutine body can co_await. A frame or time wait is a Wait record made
 * by a factory here: await_ready settles cancellation up front, await_suspend hands the record to
 * the Runtime's scheduler, and await_resume in the header throws from the flags that were set
 * meanwhile. The thread switches bypass the scheduler and post the body's handle to the worker
 * pool or to the main thread's queue.
 */
#include "platform/tasks/Awaiters.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

namespace detail {
// Rethrowing is how the type behind an exception_ptr is found; since the function is noexcept, the
// last catch must take whatever is left.
void ReportDetachedFailure(std::exception_ptr error) noexcept {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        // a cancelled body ends quietly
    } catch (const std::exception& e) {
        PlatformLog::Error(std::string("unobserved task failure: ") + e.what());
    } catch (...) {
        PlatformLog::Error("unobserved task failure");
    }
}
}  // namespace detail

bool FrameWait::await_ready() {
    if (completed_) return true;
    if (wait_.ct.IsCancellationRequested() || Runtime::Require().Tasks().ShuttingDown()) {
        // Returning true skips the suspension, so await_resume throws at once and the scheduler
        // never sees this wait.
        cancelled_ = true;
        return true;
    }
    return false;
}

void FrameWait::await_suspend(std::coroutine_handle<> h) {
    // The record points back into this awaiter, which lives in the suspended body's frame and so
    // stays in place until the body resumes. It must be filled before the move below.
    wait_.handle = h;
    wait_.cancelled = &cancelled_;
    wait_.failed = &failed_;
    Runtime::Require().Tasks().Add(std::move(wait_));
}

namespace {
FrameWait AfterFrames(std::int64_t frames, TaskScheduler::Phase phase, CancellationToken ct) {
    TaskScheduler::Wait w;
    w.phase = phase;
    w.ct = std::move(ct);
    // At frame 100, a count of 1 gives 101, while 0 lets the current frame qualify and leaves the
    // choice to the phase.
    w.notBeforeFrame = Runtime::Require().time().frameCount + frames;
    return FrameWait(std::move(w));
}

FrameWait When(std::function<bool()> ready, CancellationToken ct) {
    TaskScheduler::Wait w;
    w.ready = std::move(ready);
    w.ct = std::move(ct);
    return FrameWait(std::move(w));
}
}  // namespace

FrameWait NextFrame(CancellationToken ct) { return AfterFrames(1, TaskScheduler::Phase::Update, std::move(ct)); }

FrameWait DelayFrames(int frames, CancellationToken ct) {
    return AfterFrames(frames < 1 ? 1 : frames, TaskScheduler::Phase::Update, std::move(ct));
}

FrameWait EndOfFrame(CancellationToken ct) { return AfterFrames(0, TaskScheduler::Phase::EndOfFrame, std::move(ct)); }

FrameWait Delay(double seconds, bool ignoreTimeScale, CancellationToken ct) {
    Runtime& rt = Runtime::Require();
    const bool unscaled = ignoreTimeScale;
    const std::int64_t start = unscaled ? rt.time().unscaledTimeNs : rt.time().timeNs;
    // The deadline is fixed at the call; a negative delay counts as zero.
    const std::int64_t deadline = start + std::max<std::int64_t>(0, SecondsToNs(seconds));
    return When(
        [unscaled, deadline] {
            const TimeState& t = Runtime::Require().time();
            return (unscaled ? t.unscaledTimeNs : t.timeNs) >= deadline;
        },
        std::move(ct));
}

FrameWait Delay(double seconds, CancellationToken ct) { return Delay(seconds, false, std::move(ct)); }

FrameWait WaitUntil(std::function<bool()> predicate, CancellationToken ct) {
    // Tested at the wait itself too: an already true condition does not wait at all.
    if (predicate && predicate() && !ct.IsCancellationRequested()) return FrameWait::Completed();
    // A true predicate with a cancelled token also comes here, because a Completed wait would hide
    // the cancellation.
    return When(std::move(predicate), std::move(ct));
}

FrameWait WaitWhile(std::function<bool()> predicate, CancellationToken ct) {
    return WaitUntil([p = std::move(predicate)] { return !p(); }, std::move(ct));
}

bool ThreadPoolSwitch::await_suspend(std::coroutine_handle<> h) {
    // Once posted, a worker may already run the body, end it and free this awaiter with its frame.
    if (Runtime::Require().Workers().Post([h] { h.resume(); })) return true;
    // Returning false resumes the body on the calling thread, where await_resume throws.
    refused_ = true;
    return false;
}

bool MainThreadSwitch::await_ready() const { return Runtime::Require().IsMainThread(); }

void MainThreadSwitch::await_suspend(std::coroutine_handle<> h) {
    Runtime::Require().MainQueue().Post([h] { h.resume(); });
}

ThreadPoolSwitch SwitchToThreadPool() { return {}; }
MainThreadSwitch SwitchToMainThread() { return {}; }

Task<> WhenAll(std::vector<Task<>> tasks) {
    // A failing task ends the loop with its exception; the tasks after it are detached when the
    // vector goes, and run on.
    for (auto& t : tasks) co_await t;
}

}  // namespace folimo
