/*
 * Resolves calls that layouts name as text: the registry maps "Type.Method" to a function, and
 * Invoke finds a matching component on the target node to run it on. Each failed lookup is logged
 * and ends the call.
 */
#include "platform/ui/PersistentCall.h"

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Log.h"

namespace folimo {

UiActionRegistry& UiActionRegistry::Global() {
    // Filled by static registrars before main and read-only afterwards.
    static UiActionRegistry registry;
    return registry;
}

void UiActionRegistry::Add(std::string type, std::string method, Action action) {
    // Built before type is moved into the entry. Registering the same pair again replaces the
    // earlier action.
    std::string key = type + "." + method;
    entries_.insert_or_assign(std::move(key), Entry{std::move(type), std::move(action)});
}

const UiActionRegistry::Entry* UiActionRegistry::Find(std::string_view type, std::string_view method) const {
    auto it = entries_.find(std::string(type) + "." + std::string(method));
    return it == entries_.end() ? nullptr : &it->second;
}

void PersistentCall::Invoke(const ActionValue& eventValue) const {
    Node* node = target.get();
    if (!node) {
        PlatformLog::Warning("a layout-bound " + componentType + "." + method + " has lost its target");
        return;
    }
    const auto* action = UiActionRegistry::Global().Find(componentType, method);
    if (!action) {
        PlatformLog::Error("no action " + componentType + "." + method + " (bound on " + node->Path() + ")");
        return;
    }
    for (Component* c : node->Components()) {
        const auto* entry = ComponentRegistry::Global().Find(*c);
        // The registered name must match exactly, because the action casts the component to that
        // type unchecked. Only the first match is called, and returning at once avoids walking a
        // component list the action may have changed.
        if (entry && entry->name == componentType && !c->destroyed()) {
            action->action(*c, argument ? *argument : eventValue);
            return;
        }
    }
    PlatformLog::Error(node->Path() + " has no " + componentType + " for " + method);
}

}  // namespace folimo
