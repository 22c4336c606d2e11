#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/Node.h"

namespace folimo {

class Sprite;

// Sprites shipped with the app, and lists of items that reuse the children a container has.
class ResourceManager {
public:
    static ResourceManager& Instance();

    std::shared_ptr<Sprite> LoadSprite(std::string_view path);

    // num items of parent in child order: existing children are activated and reused,
    // missing ones are copies of template; children beyond num are deactivated.
    template <class T>
    std::vector<T*> CreatBook(const Node& template_, Node* parent, int num) {
        std::vector<T*> items;
        for (Node* child : CreatBookNodes(template_, parent, num)) items.push_back(child->GetComponent<T>());
        return items;
    }

private:
    std::vector<Node*> CreatBookNodes(const Node& template_, Node* parent, int num);
};

}  // namespace folimo
