#pragma once

#include <atomic>
#include <exception>
#include <memory>

namespace folimo {

// Thrown into a body whose wait was cancelled; unwinds it like the platform's
// cancellation. Swallowed without a log at the top of a detached task.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "operation cancelled"; }
};

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled

    bool IsCancellationRequested() const { return state_ && state_->load(std::memory_order_acquire); }
    bool CanBeCanceled() const { return static_cast<bool>(state_); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceledException();
    }

    static CancellationToken None() { return {}; }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> s) : state_(std::move(s)) {}
    std::shared_ptr<std::atomic<bool>> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<std::atomic<bool>>(false)) {}

    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel() { state_->store(true, std::memory_order_release); }
    bool IsCancellationRequested() const { return state_->load(std::memory_order_acquire); }

private:
    std::shared_ptr<std::atomic<bool>> state_;
};

}  // namespace folimo
