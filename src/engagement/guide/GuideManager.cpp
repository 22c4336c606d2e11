#include "engagement/guide/GuideManager.h"

#include "framework/log/PicBookDebug.h"

namespace folimo {

void GuideManager::OpenUIEvent(UIBase* /*uiBase*/) {}

void GuideManager::DownloadGuideAudio() { PicBookDebug::Log("not built yet: GuideManager::DownloadGuideAudio"); }

}  // namespace folimo
