#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "home/second/SecondPageBase.h"

namespace folimo {

class Image;
class Node;
class ScrollRect;
class Text;
struct PictureBooks;

// The page of one collection card: its books as tiles over its background, in a fixed row
// up to five books and in a scrolling row beyond.
class SecondPageForCollection : public SecondPageBase {
public:
    static constexpr std::size_t kFixedBooks = 5;
    static constexpr std::string_view kPagePrefix = "2nd-level page";

    std::vector<std::shared_ptr<PictureBooks>> _itemsData;
    Ref<Node> fivePart;
    Ref<ScrollRect> morePart;
    Ref<Image> bg;
    Ref<Image> bgMask;
    Ref<Text> title;

    void InitUI(const ObjectPtr& data) override;
    void SetBackGroundImg(const std::optional<std::string>& background);
    void initItems();

protected:
    // The title as this page shows it: the name as it stands.
    virtual void ShowTitle(const std::string& name);
    // The prefix and the title as displayed.
    std::string PageName() const override;
};

}  // namespace folimo
