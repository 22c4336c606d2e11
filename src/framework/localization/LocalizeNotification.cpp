/*
 * Keeps listeners in the order they were added and calls them from a copy of the list, so a
 * listener may add or remove registrations while a raise runs.
 */
#include "framework/localization/LocalizeNotification.h"

namespace folimo {

void LocalizeNotification::Add(Listener listener) {
    entries_.push_back(std::make_shared<Entry>(Entry{std::move(listener), false}));
}

void LocalizeNotification::Remove(const Listener& listener) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if ((*it)->listener == listener) {
            (*it)->removed = true;
            // A reverse iterator's base lies one element further on, hence the step before
            // converting.
            entries_.erase(std::next(it).base());
            return;
        }
}

void LocalizeNotification::Raise() {
    const auto snapshot = entries_;
    for (const auto& entry : snapshot)
        if (!entry->removed) entry->listener();
}

}  // namespace folimo
