#pragma once

#include <vector>

#include "home/cards/PageBase.h"

namespace folimo {

class RectTransform;

// A book card: two rows of single-book and collection tiles.
class PageCard : public PageBase {
public:
    static constexpr std::string_view PageName = "Home Page";

    Ref<RectTransform> RowOne;
    Ref<RectTransform> RowTwo;
    // The single-book tiles made here, in creation order, for the home screen's impressions.
    std::vector<Ref<RectTransform>> allBookSingle;
    Contents _row1Data;
    Contents _row2Data;

    void FillPage(const Contents& contents) override;
    // The tiles made for one row; the row ends at the first content without books.
    std::vector<Node*> CreatBookCardItem(const Contents& contents, RectTransform* row);
};

}  // namespace folimo
