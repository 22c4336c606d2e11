#include "home/mybooks/MyBooksScrollviewBase.h"

namespace folimo {

void MyBooksScrollviewBase::UnLikeBtnEvent(MyBooksItem*) {}

}  // namespace folimo
