#pragma once

#include <string_view>
#include <vector>

namespace folimo {

class Node;
class RectTransform;

// Re-parenting that keeps world values as local ones, and lookups over a node's subtree by name.
class EngineExpand {
public:
    // Moves ts under parent (the scene root for null) and gives it, as its local position,
    // rotation and scale, the world ones it had: it keeps its place on screen only under a
    // parent with no offset, rotation or scaling.
    static void SetParentEx(RectTransform* ts, RectTransform* parent);
    // The same on the two nodes' rectangles.
    static void SetParent(Node* go, Node* parent);
    // The node itself when its name matches; else the first matching direct child, or
    // with searchChildren the first match depth first (a child before its children).
    static Node* GetChildByName(Node* ts, std::string_view name, bool searchChildren);
    // The node itself, then its direct children, or with searchChildren its whole
    // subtree depth first; inactive nodes included.
    static std::vector<Node*> GetChildren(Node* ts, bool searchChildren);
};

}  // namespace folimo
