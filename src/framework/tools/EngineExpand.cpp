#include "framework/tools/EngineExpand.h"

#include "platform/runtime/Node.h"

namespace folimo {

namespace {
void CollectSubtree(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (std::size_t i = 0; i < node->childCount(); ++i) CollectSubtree(node->GetChild(i), out);
}
}  // namespace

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
