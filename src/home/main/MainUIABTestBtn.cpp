/*
 * Opens the promotion page from its button. The address is read at the tap and carried by value
 * into the gate's callback, which checks it, reports the visit and opens the page.
 */
#include <string>

#include "framework/log/PicBookDebug.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/web/WebAddress.h"
#include "home/main/MainUI.h"
#include "platform/ui/PersistentCall.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_UI_ACTION(MainUI, ABTestBtnClickEvent);

void MainUI::ABTestBtnClickEvent() {
    const AmplitudeUtil* analytics = AmplitudeUtil::Instance();
    const std::string url = analytics ? analytics->GetABTestUrl() : std::string();
    // An address that LoadableWebAddress does not accept is logged and nothing opens; the
    // analytics event is sent only after that check.
    CommonToastTool::OpenLockPanelNoConditions([url] {
        const auto address = LoadableWebAddress(url);
        if (!address) return PicBookDebug::LogError("promotion page refused: not a web address");
        if (AmplitudeUtil* tracker = AmplitudeUtil::Instance()) tracker->SetAmplitudeEvent("Enter promote page");
        CommonToastTool::OpenWebPage(*address, true);
    });
}

}  // namespace folimo
