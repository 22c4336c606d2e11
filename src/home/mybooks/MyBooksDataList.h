#pragma once

#include "home/mybooks/CommonPage.h"
#include "platform/json/Entity.h"

namespace folimo {

// The first page of each of the four My books lists, in one answer.
struct MyBooksDataList {
    CommonPage userLikeBooks;
    CommonPage userReadingBooks;
    CommonPage userReadRecordBooks;
    CommonPage userDownloadBooks;
};
FOLIMO_ENTITY(MyBooksDataList, userLikeBooks, userReadingBooks, userReadRecordBooks, userDownloadBooks)

}  // namespace folimo
