#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"

namespace folimo {

// One reusable cell of a loop list, made from one of the list's templates.
class LoopListViewItem : public Component {
public:
    LoopListViewItem() = default;
    LoopListViewItem(const LoopListViewItem& other)
        : Component(other), itemPrefabName(other.itemPrefabName) {}

    int itemIndex = -1;          // the list index it shows now
    std::string itemPrefabName;  // the template it was made from
    bool isInitHandlerCalled = false;  // false on a new cell: set it once the cell is set up
    ObjectPtr userData;
};

}  // namespace folimo
