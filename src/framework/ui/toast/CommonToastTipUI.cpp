/*
 * Shows a text and, once waitTime has passed, asks the event bus to close the panels of its name.
 * InitUI hands the open data to the virtual ShowData, so a subclass changes only how the message
 * is written, and then starts the wait as a task that nobody awaits.
 */
#include "framework/ui/toast/CommonToastTipUI.h"

#include <string>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/UIEventParams.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Text.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CommonToastTipUI);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<CommonToastTipUI>("CommonToastTipUI")
        .Field("ToastText", &CommonToastTipUI::ToastText)
        .Field("waitTime", &CommonToastTipUI::waitTime);
    return true;
}();
}  // namespace

void CommonToastTipUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    ShowData(data);
    // Every open starts its own wait: a reused toast was closed, which ended the old one.
    HideAfterWait(Ct()).Forget();
}

void CommonToastTipUI::ShowData(const ObjectPtr& data) {
    const std::string* text = As<std::string>(data);
    if (text && ToastText) ToastText->SetText(*text);
}

Task<> CommonToastTipUI::HideAfterWait(CancellationToken ct) {
    // waitTime is in milliseconds and Delay takes seconds: the default 2500 gives 2.5. The divisor
    // is 1000.0 because a whole-number division would drop the half second.
    co_await Delay(waitTime / 1000.0, ct);
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::Close_UI,
                                                     std::make_shared<CloseUIEventParams>(uiName, true));
}

}  // namespace folimo
