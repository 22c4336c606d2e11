#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/event/EventHandle.h"

namespace folimo {

// A multicast list that any thread may change while another raises it. A raise walks
// the list as it stood when the raise began, so a handler never waits for a change.
template <class... Args>
class HandlerList {
public:
    using Handle = EventHandle<Args...>;

    void Add(Handle handle) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<std::vector<Handle>>(*handles_);
        next->push_back(std::move(handle));
        handles_ = std::move(next);
    }

    // Removes one registration equal to handle, as registering twice adds two.
    void Remove(const Handle& handle) {
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<std::vector<Handle>>(*handles_);
        if (auto it = std::find(next->begin(), next->end(), handle); it != next->end()) next->erase(it);
        handles_ = std::move(next);
    }

    void Raise(Args... args) const {
        std::shared_ptr<const std::vector<Handle>> now;
        {
            std::lock_guard lock(mutex_);
            now = handles_;
        }
        for (const auto& handle : *now) handle(args...);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const std::vector<Handle>> handles_ = std::make_shared<const std::vector<Handle>>();
};

}  // namespace folimo
