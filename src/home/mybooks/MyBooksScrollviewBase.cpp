#include "home/mybooks/MyBooksScrollviewBase.h"

#include "framework/log/PicBookDebug.h"
#include "home/mybooks/CommonPage.h"

namespace folimo {

void MyBooksScrollviewBase::IniFirstPageData(std::shared_ptr<CommonPage>) {
    PicBookDebug::Log("not built yet: MyBooksScrollviewBase::IniFirstPageData");
}

void MyBooksScrollviewBase::AddBookItem(std::shared_ptr<CommonPage>) {
    PicBookDebug::Log("not built yet: MyBooksScrollviewBase::AddBookItem");
}

void MyBooksScrollviewBase::UpdatePageData(std::shared_ptr<CommonPage>) {
    PicBookDebug::Log("not built yet: MyBooksScrollviewBase::UpdatePageData");
}

void MyBooksScrollviewBase::UnLikeBtnEvent(MyBooksItem*) {}

}  // namespace folimo
