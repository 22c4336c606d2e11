#pragma once

#include "home/cards/PageBase.h"

namespace folimo {

class RectTransform;

// A card of oval collection covers: the first half of the contents above, the rest below.
class PagePhoto : public PageBase {
public:
    Ref<RectTransform> RowOne;
    Ref<RectTransform> RowTwo;

    void FillPage(const Contents& contents) override;
    // One oval collection item, or null when its layout does not ship.
    Node* CreatPthtoItem(const CategoryPositionConten& content);
};

}  // namespace folimo
