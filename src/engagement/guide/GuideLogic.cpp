#include "engagement/guide/GuideLogic.h"

#include "framework/log/PicBookDebug.h"

namespace folimo {

Task<bool> GuideLogic::GetGuideDataList() {
    PicBookDebug::Log("not built yet: GuideLogic::GetGuideDataList");
    co_return false;
}

}  // namespace folimo
