#pragma once

#include <memory>
#include <string>
#include <vector>

#include "home/second/SecondPageBase.h"

namespace folimo {

class Image;
class Text;
struct PictureBooks;

// The page of the free books: every book of the free-books block in one scrolling row, under
// the block's name, cover and background.
class SecondPageForFree : public SecondPageBase {
public:
    Ref<Image> bg;
    Ref<Image> cover;
    std::vector<std::shared_ptr<PictureBooks>> _freeBookDatas;
    Ref<Text> title;  // the page name too

    void InitUI(const ObjectPtr& data) override;
    void initItems();

protected:
    std::string PageName() const override;
};

}  // namespace folimo
