#pragma once

#include <string_view>

#include "home/cards/PageBase.h"

namespace folimo {

class RectTransform;

// A strip card: every content becomes one strip item, in two rows.
class ExtendFunctionUI : public PageBase {
public:
    Ref<RectTransform> RowOne;
    Ref<RectTransform> RowTwo;
    Contents _row1Data;
    Contents _row2Data;

    void FillPage(const Contents& contents) override;
    // The first item made for the row, or null.
    Node* CreatBookCardItem(const Contents& contents, RectTransform* row);
    Node* InstantiateItem(std::string_view path);
};

}  // namespace folimo
