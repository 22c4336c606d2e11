#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace folimo {

// Handed by an owner to callbacks that come back later (request answers, host
// answers, timers): the callback runs only while the owner is alive.
class LivenessToken {
public:
    LivenessToken() = default;
    explicit LivenessToken(std::weak_ptr<const bool> flag) : flag_(std::move(flag)) {}

    bool alive() const {
        auto f = flag_.lock();
        return f && *f;
    }

private:
    std::weak_ptr<const bool> flag_;
};

// Owned by whatever hands out tokens; tokens die with it (or with Kill()).
class LivenessSource {
public:
    LivenessSource() : flag_(std::make_shared<bool>(true)) {}
    LivenessSource(const LivenessSource&) : LivenessSource() {}
    LivenessSource& operator=(const LivenessSource&) { return *this; }
    ~LivenessSource() { Kill(); }

    LivenessToken Token() const { return LivenessToken(flag_); }
    void Kill() { *flag_ = false; }

private:
    std::shared_ptr<bool> flag_;
};

void LogSkippedCallback(std::string_view what);

// Wraps fn so that it runs only while token's owner lives; otherwise it logs and does nothing.
template <class Fn>
auto BindToLife(LivenessToken token, Fn fn, std::string what = "callback") {
    return [token = std::move(token), fn = std::move(fn), what = std::move(what)](auto&&... args) mutable {
        if (!token.alive()) {
            LogSkippedCallback(what);
            return;
        }
        fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace folimo
