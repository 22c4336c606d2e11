/*
 * Puts the mobile-data question to the user and passes the answer to the callback found in the
 * open data. Both buttons and OnClose fetch that callback through TakeAnswer, which hands it out
 * once, so the close that follows a button press finds it spent and sends no second answer.
 */
#include "framework/ui/toast/DownLoadNetTipUI.h"

#include <string>
#include <utility>

#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocalizationText.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "framework/ui/toast/ToastConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(DownLoadNetTipUI);
FOLIMO_REGISTER_UI_ACTION(DownLoadNetTipUI, ContinueBtn);
FOLIMO_REGISTER_UI_ACTION(DownLoadNetTipUI, CanelBtn);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<DownLoadNetTipUI>("DownLoadNetTipUI").Field("des", &DownLoadNetTipUI::des);
    return true;
}();
}  // namespace

void DownLoadNetTipUI::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto* params = dynamic_cast<const CommonActionBoolEventParams*>(data.get());
    _action = params ? params->action : nullptr;
    answered_ = false;
    tipGuard_.Hold();
    if (des) des->SetKey(std::string(ToastConstants::DownloadDesForAndroid));
}

void DownLoadNetTipUI::ContinueBtn() {
    // The callback is taken out before it runs. By then the panel counts as answered and the flag
    // is free, so the callback may open another guarded dialog or close this one.
    if (auto answer = TakeAnswer()) answer(true);
    CloseUIDestroy();
}

void DownLoadNetTipUI::CanelBtn() {
    if (auto answer = TakeAnswer()) answer(false);
    CloseUIDestroy();
}

void DownLoadNetTipUI::OnClose() {
    UIBase::OnClose();
    // Closed by something else (back to the home screen): the caller still hears "no".
    if (auto answer = TakeAnswer()) answer(false);
}

std::function<void(bool)> DownLoadNetTipUI::TakeAnswer() {
    if (answered_) return nullptr;
    answered_ = true;
    // Released even when there is no callback to return, since InitUI holds the flag in either
    // case.
    tipGuard_.Release();
    return std::exchange(_action, nullptr);
}

}  // namespace folimo
