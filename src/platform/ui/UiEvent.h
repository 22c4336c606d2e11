#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/PersistentCall.h"

namespace folimo {

using ListenerId = std::uint64_t;

// A control's event (click, value changed). Calls set in a layout run first, then the
// listeners added by code, in the order they were added. A copy keeps only the layout's
// calls, as a copied control starts without listeners.
template <class... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistentCalls(other.persistentCalls) {}
    UiEvent& operator=(const UiEvent& other) {
        persistentCalls = other.persistentCalls;
        listeners_.clear();
        return *this;
    }

    // The id removes this listener again; lambdas have no identity of their own.
    ListenerId AddListener(Fn fn) {
        auto entry = std::make_shared<Entry>(Entry{++lastId_, std::move(fn), false});
        listeners_.push_back(entry);
        return entry->id;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                listeners_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e->removed = true;
        listeners_.clear();
    }
    std::size_t listenerCount() const { return listeners_.size(); }

    // A listener added during the call waits for the next one; one removed is skipped.
    void Invoke(Args... args) {
        for (const auto& call : persistentCalls) call.Invoke(ToActionValue(args...));
        const auto snapshot = listeners_;
        for (const auto& e : snapshot)
            if (!e->removed) e->fn(args...);
    }

    void Remap(const CloneMap& map) {
        for (auto& call : persistentCalls) call.Remap(map);
    }

    std::vector<PersistentCall> persistentCalls;

private:
    struct Entry {
        ListenerId id;
        Fn fn;
        bool removed;
    };
    static ActionValue ToActionValue() { return {}; }
    template <class A, class... Rest>
    static ActionValue ToActionValue(const A& a, const Rest&...) {
        return ActionValue::From(a);
    }

    std::vector<std::shared_ptr<Entry>> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace folimo
