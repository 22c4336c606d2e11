#pragma once

#include <span>
#include <string_view>

#include "framework/event/BrenvikEventManager.h"

namespace folimo {

// A component's bus events as one table, so that what it registers when it becomes active is
// exactly what it removes when it becomes inactive.
template <class Owner>
struct EventSubscription {
    std::string_view name;
    BrenvikEventHandle (*handle)(Owner*);
};

template <auto Method, class Owner>
BrenvikEventHandle HandleOf(Owner* owner) {
    return BrenvikEventHandle::Of<Method>(owner);
}

template <class Owner>
void Subscribe(Owner* owner, std::span<const EventSubscription<Owner>> events, bool on) {
    auto& bus = BrenvikEventManager::Instance();
    for (const auto& e : events)
        if (on)
            bus.RegisterEventMessage(e.name, e.handle(owner));
        else
            bus.UnRegisterEventMessage(e.name, e.handle(owner));
}

}  // namespace folimo
