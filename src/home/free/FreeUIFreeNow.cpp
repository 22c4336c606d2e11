#include "framework/log/PicBookDebug.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/free/FreeUI.h"
#include "net/entities/CategoryPositionConten.h"

namespace folimo {

void FreeUI::FreeNowBtnClick() {
    // Without free books (no block on this home reply) the page would open empty.
    if (data.pictureBookList.empty()) return PicBookDebug::Log("free books page not opened: no free books");
    auto page = std::make_shared<CategoryPositionConten>();
    page->coverImg = data.coverImg;
    page->background = data.background;
    page->pictureBookList = data.pictureBookList;
    page->name = data.name;
    ClassExtent::openUI(this, UILayoutConstants::FreeSecondPage, UILayoutConstants::FreeSecondPageName, MakeBox(page));
}

}  // namespace folimo
