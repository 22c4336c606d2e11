/*
 * Runs the lifecycle steps of components and uses their flags to keep each step from running
 * twice. Activate and Deactivate walk a node's own components before its children and leave the
 * decision to Enable and Disable, while DestroyNow does the same walk for OnDestroy. Collect lists
 * the components that are currently enabled.
 */
#include "platform/runtime/Lifecycle.h"

#include <exception>
#include <string>

#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

void Lifecycle::LogFailure(Component& c, const char* step, const char* what) {
    const auto* entry = ComponentRegistry::Global().Find(c);
    std::string where = c.node() ? c.node()->Path() : std::string("(detached)");
    PlatformLog::Error(std::string(step) + " of " + (entry ? entry->name : std::string("component")) + " on " + where +
                       " failed: " + what);
}

void Lifecycle::Enable(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // Set before the call, so an Awake that leads back here does not run again. A disabled
        // component is awoken as well.
        c.awoken_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have disabled, detached or destroyed the component, so its state is read afresh.
    if (c.enabled_ && !c.enableCalled_ && c.node_ && c.node_->activeInHierarchy() && !c.destroyed_) {
        c.enableCalled_ = true;
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Lifecycle::Disable(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::Activate(Node& n) {
    // Steps may reshape the tree: walk snapshots and re-check before each call.
    for (Component* c : n.Components()) {
        if (!n.activeInHierarchy()) return;
        Enable(*c);
    }
    for (Node* child : n.Children()) {
        if (!n.activeInHierarchy()) return;
        // An earlier step may have moved, switched off or destroyed this child since the snapshot.
        if (child->parent() == &n && child->activeSelf() && !child->destroyed()) Activate(*child);
    }
}

void Lifecycle::Deactivate(Node& n) {
    for (Component* c : n.Components()) Disable(*c);
    for (Node* child : n.Children())
        if (child->parent() == &n) Deactivate(*child);
}

void Lifecycle::DestroyNow(Component& c) {
    // A component that never awoke gets no OnDestroy, and clearing the flag makes a second call do
    // nothing.
    if (!c.awoken_) return;
    c.awoken_ = false;
    Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
#ifdef FOLIMO_CHECK_REGISTRATIONS
    // This cast gives the address of the complete object, whichever base c refers to.
    if (Runtime* rt = Runtime::Current()) rt->RunDestroyChecks(dynamic_cast<const void*>(&c));
#endif
}

void Lifecycle::DestroyNow(Node& n) {
    for (Component* c : n.Components()) DestroyNow(*c);
    for (Node* child : n.Children()) DestroyNow(*child);
}

void Lifecycle::Collect(Node& root, std::vector<Component*>& out) {
    // An inactive or destroyed node leaves out its whole subtree.
    if (!root.activeSelf() || root.destroyed()) return;
    for (const auto& c : root.components_)
        if (c->enableCalled_ && !c->destroyed_) out.push_back(c.get());
    for (const auto& child : root.children_) Collect(*child, out);
}

}  // namespace folimo
