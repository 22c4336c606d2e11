#include "engagement/guide/GuideManager.h"

#include "platform/runtime/Provider.h"

namespace folimo {

FOLIMO_PROVIDE(PanelOpenListener, []() -> PanelOpenListener* { return &GuideManager::Instance(); });

void GuideManager::OpenUIEvent(UIBase* /*uiBase*/) {}

}  // namespace folimo
