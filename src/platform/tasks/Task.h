#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace folimo {

namespace detail {

enum TaskState : int { kAwaited = 1, kDetached = 2, kDone = 4 };

// Logs an exception that escaped a task nobody awaits; a cancellation is silent.
void ReportDetachedFailure(std::exception_ptr error) noexcept;

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::atomic<int> state{0};
    std::exception_ptr error;

    std::suspend_never initial_suspend() noexcept { return {}; }  // hot: runs until its first wait
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class Promise>
struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
        Promise& p = h.promise();
        const int prev = p.state.fetch_or(kDone, std::memory_order_acq_rel);
        if (prev & kDetached) {
            std::exception_ptr error = p.error;
            h.destroy();
            ReportDetachedFailure(error);
            return std::noop_coroutine();
        }
        if (prev & kAwaited) return p.continuation;
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

template <class Promise>
class TaskHandle {
public:
    using Handle = std::coroutine_handle<Promise>;

    TaskHandle() = default;
    explicit TaskHandle(Handle h) : h_(h) {}
    TaskHandle(TaskHandle&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    TaskHandle& operator=(TaskHandle&& o) noexcept {
        if (this != &o) {
            Release();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~TaskHandle() { Release(); }

    bool IsCompleted() const { return !h_ || (h_.promise().state.load(std::memory_order_acquire) & kDone); }

    // Lets the task run on by itself; its frame frees itself when it ends.
    void Forget() { Release(); }

protected:
    // A dropped handle detaches: the task keeps running and frees itself at its end.
    void Release() {
        if (!h_) return;
        Handle h = std::exchange(h_, {});
        const int prev = h.promise().state.fetch_or(kDetached, std::memory_order_acq_rel);
        if (prev & kDone) {
            if (!(prev & kAwaited)) ReportDetachedFailure(h.promise().error);
            h.destroy();
        }
    }

    struct AwaiterBase {
        Handle h;
        bool await_ready() const noexcept { return h.promise().state.load(std::memory_order_acquire) & kDone; }
        bool await_suspend(std::coroutine_handle<> awaiting) noexcept {
            h.promise().continuation = awaiting;
            const int prev = h.promise().state.fetch_or(kAwaited, std::memory_order_acq_rel);
            return !(prev & kDone);
        }
        void MarkObserved() const {
            h.promise().state.fetch_or(kAwaited, std::memory_order_acq_rel);
            if (h.promise().error) std::rethrow_exception(h.promise().error);
        }
    };

    Handle h_;
};

}  // namespace detail

// A frame-bound asynchronous operation. Starts at once, runs on the calling thread
// until its first wait, and is awaited, kept, or let go with Forget() (it keeps running).
// A task dropped without saying so does not compile.
template <class T = void>
class [[nodiscard]] Task;

template <class T>
struct TaskPromise : detail::PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    detail::FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct TaskPromise<void> : detail::PromiseBase {
    Task<void> get_return_object() noexcept;
    detail::FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};

template <class T>
class [[nodiscard]] Task : public detail::TaskHandle<TaskPromise<T>> {
    using Base = detail::TaskHandle<TaskPromise<T>>;

public:
    using promise_type = TaskPromise<T>;
    using Base::Base;

    auto operator co_await() noexcept {
        struct Awaiter : Base::AwaiterBase {
            T await_resume() {
                this->MarkObserved();
                return std::move(*this->h.promise().value);
            }
        };
        return Awaiter{{this->h_}};
    }

    // The result of a completed task (rethrows its exception); for tests and polling callers.
    T& Result() {
        typename Base::AwaiterBase{this->h_}.MarkObserved();
        return *this->h_.promise().value;
    }
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskHandle<TaskPromise<void>> {
    using Base = detail::TaskHandle<TaskPromise<void>>;

public:
    using promise_type = TaskPromise<void>;
    using Base::Base;

    auto operator co_await() noexcept {
        struct Awaiter : Base::AwaiterBase {
            void await_resume() { this->MarkObserved(); }
        };
        return Awaiter{{this->h_}};
    }

    void Result() { Base::AwaiterBase{this->h_}.MarkObserved(); }
};

template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise>::from_promise(*this));
}

}  // namespace folimo
