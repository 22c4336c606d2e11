#pragma once

#include <string_view>
#include <vector>

namespace folimo {

class Node;

// Lookups over a node's subtree by name.
class EngineExpand {
public:
    // The node itself when its name matches; else the first matching direct child, or
    // with searchChildren the first match depth first (a child before its children).
    static Node* GetChildByName(Node* ts, std::string_view name, bool searchChildren);
    // The node itself, then its direct children, or with searchChildren its whole
    // subtree depth first; inactive nodes included.
    static std::vector<Node*> GetChildren(Node* ts, bool searchChildren);
};

}  // namespace folimo
