#include "engagement/guide/GuideManager.h"

#include "framework/log/PicBookDebug.h"
#include "platform/runtime/Provider.h"

namespace folimo {

FOLIMO_PROVIDE(PanelOpenListener, []() -> PanelOpenListener* { return &GuideManager::Instance(); });

void GuideManager::OpenUIEvent(UIBase* /*uiBase*/) {}

void GuideManager::DownloadGuideAudio() { PicBookDebug::Log("not built yet: GuideManager::DownloadGuideAudio"); }

}  // namespace folimo
