#include "framework/ui/toast/CommonOkTip.h"

#include <string>

#include "framework/event/CommonEventParams.h"
#include "framework/localization/LocalizationText.h"
#include "framework/log/PicBookDebug.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(CommonOkTip);
FOLIMO_REGISTER_UI_ACTION(CommonOkTip, OkBtnClick);
FOLIMO_REGISTER_UI_ACTION(CommonOkTip, LeftBtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<CommonOkTip>("CommonOkTip")
        .Field("ShowText", &CommonOkTip::ShowText)
        .Field("LeftBtnDes", &CommonOkTip::LeftBtnDes)
        .Field("RightBtnDes", &CommonOkTip::RightBtnDes)
        .Field("LeftBtn", &CommonOkTip::LeftBtn);
    return true;
}();

std::function<void()> ActionOf(const ObjectPtr& data) {
    const auto* action = As<std::function<void()>>(data);
    return action ? *action : nullptr;
}
}  // namespace

void CommonOkTip::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto* tip = dynamic_cast<const CommonEventData*>(data.get());
    if (!tip) {
        PicBookDebug::LogError("message dialog opened without its data");
        return;
    }
    if (const auto* key = As<std::string>(tip->data1); key && ShowText) ShowText->SetKey(*key);
    _action = ActionOf(tip->data2);
    if (!tip->data3) {
        tipGuard_.Hold();
        return;
    }
    _action1 = ActionOf(tip->data3);
    if (LeftBtn) LeftBtn->SetActive(true);
    if (LeftBtnDes) LeftBtnDes->SetKey(std::string(LeftBtnKey));
    if (RightBtnDes) RightBtnDes->SetKey(std::string(RightBtnKey));
}

void CommonOkTip::OkBtnClick() { Click(_action); }
void CommonOkTip::LeftBtnClick() { Click(_action1); }

void CommonOkTip::Click(const std::function<void()>& action) {
    // Released first, so the action may open another guarded dialog.
    tipGuard_.Release();
    // Kept apart from the panel: the action may open or close panels, this one included.
    const std::function<void()> run = action;
    if (run) run();
    CloseUIDestroy();
}

void CommonOkTip::OnClose() {
    UIBase::OnClose();
    // Closed other than by its buttons (say, back to the home screen): later dialogs must not stay blocked.
    tipGuard_.Release();
}

}  // namespace folimo
