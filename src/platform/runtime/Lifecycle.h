#pragma once

#include <exception>
#include <vector>

namespace folimo {

class Component;
class Node;

// The lifecycle steps as the Runtime and nodes drive them. Each step is guarded:
// a throw is logged and ends that step only.
struct Lifecycle {
    // Awake (first time) then OnEnable, for a component whose node just became active.
    static void Enable(Component& c);
    static void Disable(Component& c);
    static void Activate(Node& n);    // n and its active children became active in the scene
    static void Deactivate(Node& n);  // n and its children stopped being active
    static void DestroyNow(Node& n);  // OnDestroy through the tree, for nodes about to be freed
    static void DestroyNow(Component& c);

    // Active, enabled components of the scene in hierarchy order.
    static void Collect(Node& root, std::vector<Component*>& out);

    template <class Fn>
    static void Guard(Component& c, const char* step, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogFailure(c, step, e.what());
        } catch (...) {
            LogFailure(c, step, "unknown exception");
        }
    }
    static void LogFailure(Component& c, const char* step, const char* what);
};

}  // namespace folimo
