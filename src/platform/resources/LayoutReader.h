#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace folimo {

class Node;

// Builds the node tree of a layout file (a template, outside the scene). Null when the text
// is not a layout or names a component type or property that does not exist; errors then
// holds what was wrong, each naming file.
std::unique_ptr<Node> ReadLayout(std::string_view json, const std::string& file, std::vector<std::string>& errors);

}  // namespace folimo
