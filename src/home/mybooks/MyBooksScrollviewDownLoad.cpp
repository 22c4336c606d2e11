#include "home/mybooks/MyBooksScrollviewDownLoad.h"

#include "framework/log/PicBookDebug.h"

namespace folimo {

void MyBooksScrollviewDownLoad::SetDeleteBtnState() { PicBookDebug::Log("not built yet: MyBooksScrollviewDownLoad::SetDeleteBtnState"); }

}  // namespace folimo
