/*
 * Moves nodes between parents and gathers or finds nodes in a subtree. SetParent turns two nodes
 * into their rectangles and leaves the work to SetParentEx. Both lookups visit a node before its
 * children, and siblings by index.
 */
#include "framework/tools/EngineExpand.h"

#include "platform/runtime/Node.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

namespace {
void CollectSubtree(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (std::size_t i = 0; i < node->childCount(); ++i) CollectSubtree(node->GetChild(i), out);
}
}  // namespace

void EngineExpand::SetParentEx(RectTransform* ts, RectTransform* parent) {
    if (!ts) return;
    // The world values are read before the parent changes, since they depend on it. For example, a
    // node at world x 5 gets local x 5, so under an unrotated, unscaled parent at x 2 it ends at
    // world x 7.
    const Vector3 position = ts->position();
    const Vector3 scale = ts->lossyScale();
    Vector3 rotation = ts->localEulerAngles();
    // Only z comes from the world rotation; x and y stay the local angles.
    rotation.z = ts->worldRotationZ();
    ts->node()->SetParent(parent ? parent->node() : nullptr, false);
    ts->SetLocalScale(scale);
    ts->SetLocalPosition(position);
    ts->SetLocalEulerAngles(rotation);
}

void EngineExpand::SetParent(Node* go, Node* parent) {
    if (go) SetParentEx(&go->rectTransform(), parent ? &parent->rectTransform() : nullptr);
}

Node* EngineExpand::GetChildByName(Node* ts, std::string_view name, bool searchChildren) {
    if (!ts) return nullptr;
    if (ts->name() == name) return ts;
    for (std::size_t i = 0; i < ts->childCount(); ++i) {
        Node* child = ts->GetChild(i);
        if (searchChildren) {
            if (Node* found = GetChildByName(child, name, true)) return found;
        } else if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

std::vector<Node*> EngineExpand::GetChildren(Node* ts, bool searchChildren) {
    std::vector<Node*> out;
    if (!ts) return out;
    if (searchChildren) {
        CollectSubtree(ts, out);
        return out;
    }
    out.push_back(ts);
    for (std::size_t i = 0; i < ts->childCount(); ++i) out.push_back(ts->GetChild(i));
    return out;
}

}  // namespace folimo
