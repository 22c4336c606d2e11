/*
 * Queues layout roots and rebuilds them later in one go. A mark climbs from the changed rectangle
 * through parents with an enabled layout group and queues the topmost node once. A rebuild walks
 * the tree four times: horizontal inputs, horizontal placement, vertical inputs, vertical
 * placement, so heights can depend on widths already set. The queue and its rebuilding flag are
 * shared by all calls within the runtime.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ref.h"

namespace folimo {

namespace {
struct LayoutQueue {
    std::vector<Ref<Node>> roots;
    bool rebuilding = false;
};

template <class Fn>
void CalculateInputs(Node& n, Fn fn) {
    // Children first: a group's size is what its children need.
    for (Node* child : n.Children())
        if (child->activeSelf() && !child->destroyed()) CalculateInputs(*child, fn);
    for (Component* c : n.Components())
        if (auto* e = dynamic_cast<ILayoutElement*>(c); e && c->enabled()) fn(*e);
}

template <class Fn>
void Control(Node& n, Fn fn) {
    // A node sizes itself before it places its children.
    const auto components = n.Components();
    for (Component* c : components)
        if (auto* s = dynamic_cast<ILayoutSelfController*>(c); s && c->enabled()) fn(*s);
    // Self controllers are left out because they already ran in the loop above.
    for (Component* c : components)
        if (auto* ctl = dynamic_cast<ILayoutController*>(c);
            ctl && c->enabled() && !dynamic_cast<ILayoutSelfController*>(c))
            fn(*ctl);
    for (Node* child : n.Children())
        if (child->activeSelf() && !child->destroyed()) Control(*child, fn);
}

bool HasLayoutGroup(const Node& n) {
    for (Component* c : n.Components())
        if (dynamic_cast<ILayoutGroup*>(c) && c->enabled()) return true;
    return false;
}

bool HasLayoutController(const Node& n) {
    for (Component* c : n.Components())
        if (dynamic_cast<ILayoutController*>(c) && c->enabled()) return true;
    return false;
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Node* n = root.node();
    if (!n) return;
    auto& queue = RuntimeStatic<LayoutQueue>::Get();
    // Only the outermost call resets the flag; if a nested rebuild did, the rest of the outer one
    // would start queuing its own resizes.
    const bool outer = !queue.rebuilding;
    queue.rebuilding = true;
    CalculateInputs(*n, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    Control(*n, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    CalculateInputs(*n, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    Control(*n, [](ILayoutController& c) { c.SetLayoutVertical(); });
    if (outer) queue.rebuilding = false;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    Runtime* rt = Runtime::Current();
    if (!rt) return;
    auto& queue = RuntimeStatic<LayoutQueue>::Get();
    if (queue.rebuilding) return;  // the rebuild itself resizes rectangles
    Node* root = rect.node();
    if (!root) return;
    // The climb ends at the first parent without an enabled group, so a group above such a gap is
    // not rebuilt from here.
    for (Node* p = root->parent(); p && HasLayoutGroup(*p); p = p->parent()) root = p;
    if (!HasLayoutController(*root)) return;
    for (const auto& r : queue.roots)
        if (r.get() == root) return;
    queue.roots.emplace_back(root);
    rt->Service<EventSystem>();  // its frame step runs the queue
}

void LayoutRebuilder::RebuildPending() {
    auto& queue = RuntimeStatic<LayoutQueue>::Get();
    // Taking the list out first means the loop does not walk the shared vector, and the clear
    // gives the moved-from vector a definite empty state.
    auto roots = std::move(queue.roots);
    queue.roots.clear();
    // Roots that are gone or inactive by now are dropped, not queued again.
    for (const auto& r : roots)
        if (Node* n = r.get(); n && n->activeInHierarchy()) ForceRebuildLayoutImmediate(n->rectTransform());
}

}  // namespace folimo
