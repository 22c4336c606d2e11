#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace folimo {

// Who a handler is: the object it acts on (at its most-derived address) and the
// operation it runs. Two handles made separately from the same pair are equal,
// so an owner unregisters with a freshly made handle.
struct HandlerIdentity {
    const void* target = nullptr;
    const void* operation = nullptr;
    std::uintptr_t tag = 0;

    friend bool operator==(const HandlerIdentity&, const HandlerIdentity&) = default;
};

namespace detail {
template <auto Operation>
struct OperationTag {
    static constexpr char id = 0;
};

template <class T>
const void* MostDerived(const T* target) {
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void*>(target);
    else
        return static_cast<const void*>(target);
}
}  // namespace detail

// A callable with an identity, for every registration that is later removed:
// bus handlers, scheduler actions and timed callbacks.
template <class... Args>
class EventHandle {
public:
    using Function = std::function<void(Args...)>;

    EventHandle() = default;

    // A member operation of target: EventHandle<>::Of<&Panel::Refresh>(this).
    template <auto Method, class T>
    static EventHandle Of(T* target) {
        return EventHandle({detail::MostDerived(target), &detail::OperationTag<Method>::id, 0},
                           [target](Args... args) { std::invoke(Method, target, std::forward<Args>(args)...); });
    }

    // A free function.
    template <auto Fn>
    static EventHandle Of() {
        return EventHandle({nullptr, &detail::OperationTag<Fn>::id, 0},
                           [](Args... args) { std::invoke(Fn, std::forward<Args>(args)...); });
    }

    // A lambda that its owner removes again: equal to any handle bound with the same owner and tag.
    template <class T>
    static EventHandle Bind(const T* owner, std::uintptr_t tag, Function fn) {
        return EventHandle({detail::MostDerived(owner), nullptr, tag}, std::move(fn));
    }

    // A lambda nobody removes by a fresh handle: equal only to copies of itself.
    static EventHandle Anonymous(Function fn) {
        EventHandle handle({}, std::move(fn));
        handle.token_ = std::make_shared<const char>(0);
        handle.id_.target = handle.token_.get();
        return handle;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()(Args... args) const { fn_(std::forward<Args>(args)...); }

    const HandlerIdentity& identity() const { return id_; }
    friend bool operator==(const EventHandle& a, const EventHandle& b) { return a.id_ == b.id_; }

    // Lends the callable out while the identity stays, so a running handler can still be
    // found (and removed) by its identity; RestoreFunction hands it back.
    Function TakeFunction() { return std::exchange(fn_, Function()); }
    void RestoreFunction(Function fn) { fn_ = std::move(fn); }

private:
    EventHandle(HandlerIdentity id, Function fn) : id_(id), fn_(std::move(fn)) {}

    HandlerIdentity id_;
    Function fn_;
    std::shared_ptr<const char> token_;  // gives an anonymous handle its identity
};

}  // namespace folimo
