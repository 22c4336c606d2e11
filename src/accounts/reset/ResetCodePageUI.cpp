/*
 * Runs the code step of a password reset: it locks the send button for a countdown, then leads on
 * to the password page. The derived page asks ResetPasslogic for a code, and that calls
 * SendDontClick back on the page before the request goes out. A failed request comes back as the
 * SenCodeError event, which ends the countdown early. The typed code travels through
 * ResetPasslogic, not through the next page's open data.
 */
#include "accounts/reset/ResetCodePageUI.h"

#include <string>

#include "accounts/reset/ResetPasslogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "platform/runtime/Node.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace folimo {

namespace {
constexpr std::size_t kShortestCode = 4;

std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "12é4" counts 4 although
    // it takes 5 bytes.
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

void Show(Text* text, bool on) {
    if (text) text->node()->SetActive(on);
}
}  // namespace

ResetPasslogic* ResetCodePageUI::ResetLogic() { return LogicMgr::Instance().GetLogicObjectByType<ResetPasslogic>(); }

void ResetCodePageUI::SendDontClick() {
    if (SendBtn) SendBtn->SetInteractable(false);
    countdown_.Cancel();
    // A cancelled source stays cancelled, so the new countdown needs a fresh one.
    countdown_ = CancellationTokenSource();
    Countdown(countdown_.Token()).Forget();
}

Task<> ResetCodePageUI::Countdown(CancellationToken ct) {
    timer = limittime;
    Show(SendLabel(), false);
    Show(TimerText.get(), true);
    if (TimerText) TimerText->SetText("");
    // Zero is shown too: a limittime of 60 runs from "60s" to "0s", 61 steps of one second, before
    // the button returns.
    while (timer >= 0) {
        if (TimerText) TimerText->SetText(std::to_string(timer) + "s");
        --timer;
        co_await Delay(1.0, ct);
    }
    ShowSendButton();
}

void ResetCodePageUI::ShowSendButton() {
    if (SendBtn) SendBtn->SetInteractable(true);
    Show(SendLabel(), true);
    Show(TimerText.get(), false);
}

void ResetCodePageUI::SendErrEvent(const EventParamsPtr&) {
    countdown_.Cancel();
    ShowSendButton();
}

void ResetCodePageUI::BtnEventNext() {
    const InputField* input = CodeInput();
    const std::string code = input ? input->text() : "";
    // A missing input counts as an empty code. Only the length is checked here; the server gets
    // the code together with the new password.
    if (CodePoints(code) < kShortestCode) {
        CommonToastTool::ShowCommToastByKey("VC_FORMAT_WRONG");
        return;
    }
    if (ResetPasslogic* logic = ResetLogic()) logic->KeepInputCode(code);
    ClassExtent::openUI(this, UILayoutConstants::SetPasswordNewUIPath, UILayoutConstants::SetPasswordNewUIName);
    CloseUIDestroy();
}

void ResetCodePageUI::RegisterEventMessage() {
    UIBase::RegisterEventMessage();
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::SenCodeError,
                                                         BrenvikEventHandle::Of<&ResetCodePageUI::SendErrEvent>(this));
}

void ResetCodePageUI::UnRegisterEventMessage() {
    UIBase::UnRegisterEventMessage();
    BrenvikEventManager::Instance().UnRegisterEventMessage(
        BrenvikEventName::SenCodeError, BrenvikEventHandle::Of<&ResetCodePageUI::SendErrEvent>(this));
}

void ResetCodePageUI::OnClose() {
    UIBase::OnClose();
    countdown_.Cancel();
}

void ResetCodePageUI::OnDestroy() {
    UIBase::OnDestroy();
    countdown_.Cancel();
}

}  // namespace folimo
