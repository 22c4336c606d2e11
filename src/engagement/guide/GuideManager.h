#pragma once

#include "framework/core/SingletonBase.h"
#include "framework/ui/UIManager.h"

namespace folimo {

// The guide engine: first-run and page guides over the panels.
class GuideManager : public SingletonBase<GuideManager>, public PanelOpenListener {
public:
    GuideManager() = default;
    virtual ~GuideManager() = default;

    // Told by the panel manager after every open; returns at once and the manager relies
    // on nothing from it. A panel that is not a guide page of the loaded guide table ends
    // here, and with no table loaded none is. Virtual so a test can stand in for it.
    void OpenUIEvent(UIBase* uiBase) override;
    // Queues the voices of the loaded guides.
    virtual void DownloadGuideAudio();
};

}  // namespace folimo
