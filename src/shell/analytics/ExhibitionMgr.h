#pragma once

#include <string>

#include "framework/core/SingletonBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class RectTransform;

// Finds the entries of a scrolled list that lie inside its viewport and has each record
// its book's impression.
class ExhibitionMgr : public SingletonBase<ExhibitionMgr> {
public:
    static constexpr std::string_view MyBooksPage = "My Books";
    static constexpr std::string_view HomePage = "homepage";

    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    std::string page;
    float bookHeight = 232;
    double BookWidth = 179.463;  // the home tiles' width until a list of small tiles is tested

    // "My Books" tests the Downloads entries under content vertically, "homepage" the home
    // screen's tiles horizontally, any other page the tiles under content horizontally.
    void SetExhibitionData(RectTransform* viewport, RectTransform* content, std::string page);

private:
    void VerticalTest(const RectTransform& list);
    void HomeTest(const RectTransform& view, const RectTransform& list);
    void HorizontalTest(const RectTransform& view, const RectTransform& list);
    // Calls the tile's hook when the tile lies horizontally inside the view.
    void TestHorizontally(const RectTransform& view, const RectTransform& list, const RectTransform& tile);
};

}  // namespace folimo
