// g++ 12.2 at -O2 and -O3 miscompiles a coroutine that waits in a loop: after its first
// resumption, the copy of a local that it passes to the awaiter's factory is put together
// from two registers filled before the suspension. The resumption is a new call, so they
// hold whatever the resuming caller left there (in the app: a vector's end pointer).
//
//   clang++-19 -std=c++20 -O2 gcc12_coroutine_loop.cpp && ./a.out   -> counter 3 pending 0
//   g++ -std=c++20 -O2 gcc12_coroutine_loop.cpp && ./a.out          -> another count; valgrind
//                                                                      shows the invalid reads
// -O0, -fno-tree-slp-vectorize, -fno-tree-pre or -fno-tree-fre hide it, and so does a Wait
// without its std::function member.
#include <coroutine>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct Token {
    std::shared_ptr<bool> s;
    bool Cancelled() const { return s && *s; }
};
struct Wait {
    std::coroutine_handle<> handle;
    int phase = 0;
    std::function<bool()> ready;
    Token ct;
    bool* cancelled = nullptr;
    long notBefore = 0;
};
std::vector<Wait> gWaits;

struct FrameWait {
    explicit FrameWait(Wait w) : wait_(std::move(w)) {}
    bool await_ready() {
        if (completed_) return true;
        if (!wait_.ct.Cancelled()) return false;
        cancelled_ = true;
        return true;
    }
    void await_suspend(std::coroutine_handle<> h) {
        wait_.handle = h;
        wait_.cancelled = &cancelled_;
        gWaits.push_back(std::move(wait_));
    }
    void await_resume() const {
        if (cancelled_) throw std::runtime_error("cancelled");
    }
    Wait wait_;
    bool cancelled_ = false;
    bool completed_ = false;
};
__attribute__((noinline)) FrameWait NextFrame(Token ct) {
    Wait w;
    w.ct = std::move(ct);
    w.notBefore = 1;
    return FrameWait(std::move(w));
}

struct Task {
    struct promise_type {
        Task get_return_object() { return {}; }
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}  // the cancellation ends the loop
    };
};

struct Owner {
    Token token;
    int* counter;
};
Task Loop(Owner* self) {
    auto ct = self->token;
    int* counter = self->counter;
    for (;;) {
        co_await NextFrame(ct);
        ++*counter;
    }
}

void RunPhase() {
    std::vector<Wait> current;
    current.swap(gWaits);
    for (Wait& w : current) {
        if (w.ct.Cancelled()) *w.cancelled = true;
        w.handle.resume();
    }
}

int main() {
    Token t{std::make_shared<bool>(false)};
    int counter = 0;
    Owner o{t, &counter};
    Loop(&o);
    for (int i = 0; i < 3; ++i) RunPhase();
    *t.s = true;  // cancelled: the next resumption must end the loop
    RunPhase();
    std::printf("counter %d pending %zu\n", counter, gWaits.size());
    return counter == 3 && gWaits.empty() ? 0 : 1;
}
