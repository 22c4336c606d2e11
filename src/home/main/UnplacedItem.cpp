/*
 * Measures an item under the root canvas and destroys one that was never marked as placed.
 */
#include "home/main/UnplacedItem.h"

#include "framework/ui/UIManager.h"
#include "platform/runtime/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace folimo {

UnplacedItem::~UnplacedItem() {
    if (node_) Node::Destroy(node_);
}

void UnplacedItem::Measure(Node& item, bool keepPlacement) {
    UIManager* manager = UIManager::Instance();
    if (manager && manager->canvasRoot) item.SetParent(manager->canvasRoot, keepPlacement);
    RectTransform& rect = item.rectTransform();
    // Scale and position are set after the change of parent, so they hold relative to the new one.
    rect.SetLocalScale(Vector3::one());
    rect.SetLocalPosition({});
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace folimo
