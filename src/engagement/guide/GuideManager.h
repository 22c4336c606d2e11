#pragma once

#include <string>

#include "framework/core/SingletonBase.h"
#include "framework/ui/UIManager.h"

namespace folimo {

namespace GuideConstant {
enum class LangType { English = 1, Chinese = 2 };
// The stored guide language's key: per app version, so a new version asks again.
std::string LangKey();
}  // namespace GuideConstant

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
    // The home screen's start of the guides, once its pop-ups are over.
    virtual void StartGuide();

    // The guide language: this run's choice, else the stored one (English when none is).
    GuideConstant::LangType LangType() const;
    void SetLangType(GuideConstant::LangType lang);

private:
    int _langType = 0;  // 0: not chosen in this run
};

}  // namespace folimo
