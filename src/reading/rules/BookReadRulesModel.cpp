#include "reading/rules/BookReadRulesModel.h"

#include "framework/log/PicBookDebug.h"

namespace folimo {

void BookReadRulesModel::ReadBookClick(bool, const std::shared_ptr<PictureBooks>&, BookItemBase*) {
    PicBookDebug::Log("not built yet: BookReadRulesModel::ReadBookClick");
}

}  // namespace folimo
