#pragma once

#include <string>
#include <string_view>

namespace folimo {

class Node;

// What a driver script can see of the app: panels by name, nodes by path inside them,
// labels by their text, and a short account of the screen for failure messages.
namespace ScriptScene {

// The open and active panel of that name, or null.
Node* FindPanel(std::string_view name);
// "Panel/child/#2/grandchild": a panel name, then child names or "#n" (the n-th child,
// counted from 0). Null when any part is missing.
Node* FindNode(std::string_view path);
// The active node on top whose Text shows exactly text (the last one drawn), or null.
Node* FindText(std::string_view text);
// The node's path from the root of its panel (or of the scene), for messages.
std::string NameOf(const Node& node);
// The open panels bottom to top, and the top panel's active buttons and texts.
std::string Seen();

}  // namespace ScriptScene

}  // namespace folimo
