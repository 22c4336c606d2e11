#include "engagement/guide/GuideManager.h"

namespace folimo {

void GuideManager::OpenUIEvent(UIBase* /*uiBase*/) {}

}  // namespace folimo
