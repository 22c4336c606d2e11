/*
 * Keeps a shared handler list for each event name. A send holds on to the list it started with
 * while it calls the handlers; registering or removing meanwhile works on a copy, so handlers may
 * change registrations, or send again, without disturbing the loop. An empty list stays until the
 * next send or removal under its name erases it.
 */
#include "framework/event/BrenvikEventManager.h"

#include <algorithm>

#include "framework/event/RegistrationCheck.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

BrenvikEventManager& BrenvikEventManager::Instance() { return RuntimeStatic<BrenvikEventManager>::Get(); }

BrenvikEventManager::BrenvikEventManager() {
#ifdef FOLIMO_CHECK_REGISTRATIONS
    Runtime::Require().AddDestroyCheck(this, [this](const void* component) {
        for (const auto& [name, list] : eventCallback)
            for (const auto& handle : *list) StopIfRegistered(handle.identity(), component, "for \"" + name + "\"");
    });
#endif
}

BrenvikEventManager::~BrenvikEventManager() {
    // The Runtime may already be gone when the bus is destroyed.
    if (Runtime* rt = Runtime::Current()) rt->RemoveDestroyCheck(this);
}

BrenvikEventManager::HandlerList& BrenvikEventManager::Writable(std::shared_ptr<HandlerList>& list) {
    // A count above one means a running send holds the list too.
    if (list.use_count() > 1) list = std::make_shared<HandlerList>(*list);
    return *list;
}

void BrenvikEventManager::RegisterEventMessage(std::string_view eventName, BrenvikEventHandle handle) {
    auto it = eventCallback.find(eventName);
    if (it == eventCallback.end())
        it = eventCallback.emplace(std::string(eventName), std::make_shared<HandlerList>()).first;
    Writable(it->second).push_back(std::move(handle));
}

void BrenvikEventManager::UnRegisterEventMessage(std::string_view eventName, const BrenvikEventHandle& handle) {
    auto it = eventCallback.find(eventName);
    if (it == eventCallback.end()) return;
    if (it->second->empty()) {
        eventCallback.erase(it);
        return;
    }
    const HandlerList& current = *it->second;
    const auto last = std::find(current.rbegin(), current.rend(), handle);
    if (last == current.rend()) return;
    // base() points one past the match, hence the minus one: for A, B, A and handle A it is the
    // end, 3, giving index 2. An index is kept, not an iterator, since Writable may replace the
    // list.
    const auto index = static_cast<std::size_t>(std::distance(current.begin(), last.base()) - 1);
    HandlerList& list = Writable(it->second);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void BrenvikEventManager::SendEventMessage(std::string_view eventName, EventParamsPtr obj) {
    auto it = eventCallback.find(eventName);
    if (it == eventCallback.end()) return;
    if (it->second->empty()) {
        eventCallback.erase(it);
        return;
    }
    const std::shared_ptr<const HandlerList> snapshot = it->second;
    for (const BrenvikEventHandle& handle : *snapshot) handle(obj);
}

bool BrenvikEventManager::HasEntry(std::string_view eventName) const { return eventCallback.contains(eventName); }

}  // namespace folimo
