#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "framework/event/EventHandle.h"

namespace folimo {

// A notification without arguments that many listeners follow. Listeners carry an
// identity, so an element removes itself with a freshly made handle.
class LocalizeNotification {
public:
    using Listener = EventHandle<>;

    void Add(Listener listener);
    // Removes the last registration equal to listener.
    void Remove(const Listener& listener);
    bool HasListeners() const { return !entries_.empty(); }
    std::size_t listenerCount() const { return entries_.size(); }

    // Calls the listeners registered when the raise began; one removed meanwhile is
    // skipped, since its owner may be gone.
    void Raise();

private:
    struct Entry {
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace folimo
