#pragma once

#include <vector>

#include "net/entities/CategoryPositionConten.h"
#include "platform/runtime/Component.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Node;

// The component on every home page card; each kind fills itself from its contents.
class PageBase : public Component {
public:
    using Contents = std::vector<CategoryPositionConten>;

    Ref<Node> _firstItem;  // the card's first item, where the home guide points; null when none

    virtual void FillPage(const Contents& contents);
    virtual Node* GetFirstItem();
    virtual void PageShow();
};

}  // namespace folimo
