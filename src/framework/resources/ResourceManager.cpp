/*
 * Passes sprite loading to Resources and fits the children of a container to a wanted number of
 * items. The typed CreatBook takes the nodes from here and looks up a component on each.
 */
#include "framework/resources/ResourceManager.h"

#include <algorithm>

#include "framework/log/PicBookDebug.h"
#include "platform/image/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

ResourceManager& ResourceManager::Instance() { return RuntimeStatic<ResourceManager>::Get(); }

std::shared_ptr<Sprite> ResourceManager::LoadSprite(std::string_view path) { return Resources::LoadSprite(path); }

std::vector<Node*> ResourceManager::CreatBookNodes(const Node& template_, Node* parent, int num) {
    std::vector<Node*> items;
    if (!parent) {
        PicBookDebug::LogError("CreatBook without a parent");
        return items;
    }
    // Copied before the loop, so nodes added below do not change it: with 2 children and num 5,
    // items 0 and 1 are reused and 2 to 4 instantiated.
    const auto children = parent->Children();
    // A negative num counts as 0; cast directly it would become a huge count.
    const auto count = static_cast<std::size_t>(std::max(num, 0));
    for (std::size_t i = 0; i < count; ++i) {
        Node* item = nullptr;
        if (i < children.size()) {
            item = children[i];
            item->SetActive(true);
        } else {
            item = Node::Instantiate(template_);
            item->SetParent(parent, true);
            item->rectTransform().SetLocalScale({1, 1, 1});
        }
        items.push_back(item);
    }
    for (std::size_t i = count; i < children.size(); ++i) children[i]->SetActive(false);
    return items;
}

}  // namespace folimo
