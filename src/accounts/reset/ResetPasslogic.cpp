/*
 * Carries a password reset from the code request to the server's answer and holds its state
 * between the pages. A code request stores the account and clears the old token; its answer
 * supplies the new token, the code page adds the typed code, and ResetPssword sends these with the
 * new password. Pages learn of the outcome through events: SenCodeError frees the send button,
 * SetPasswordOver the done button. The steps must come in that order, because the reset body is
 * built from whatever the earlier ones left here.
 */
#include "accounts/reset/ResetPasslogic.h"

#include <utility>

#include "accounts/input/RegexUtil.h"
#include "accounts/reset/PhoneSendVerifyCodeDataEntity.h"
#include "accounts/reset/ResetCodePageUI.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/tools/CommonSystemTool.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "net/api/URLConstants.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"

namespace folimo {

namespace {
constexpr int kSuccess = 200;

void Raise(std::string_view event) { BrenvikEventManager::Instance().SendEventMessage(event); }

std::optional<BaseServerResponse> Envelope(const std::string& text) {
    // An empty answer is caught before parsing and comes back as no envelope.
    if (text.empty()) return std::nullopt;
    return json::ParseAs<BaseServerResponse>(text);
}

// Built outside the coroutine: g++ 12 miscompiles brace-initialised JSON inside one.
std::string ResetBody(const std::string& identify, const std::string& password, const std::string& code,
                      const std::string& token, const std::optional<std::string>& countryCode) {
    json::Json body{{"identify", identify}, {"password", password}, {"verifyCode", code}, {"verifyToken", token}};
    // For an e-mail account the key is left out altogether.
    if (countryCode) body["countryCode"] = *countryCode;
    return body.dump();
}
}  // namespace

void ResetPasslogic::SendCodeByPhone(std::string phone, std::string phonecode, ResetCodePageUI& page) {
    inputPhone = std::move(phone);
    countryCode = std::move(phonecode);
    inputEmail.reset();
    StartCodeRequest();
    // The check comes after the state change: a refused number still drops the old token and code,
    // but it sends nothing and starts no countdown.
    if (!RegexUtil::VerifyNumber(*inputPhone, 6)) {
        CommonToastTool::ShowCommToastByKey("PHONE_WRONG");
        return;
    }
    page.SendDontClick();
    // Both values are encoded, since a plus sign in a dial code would otherwise read as a space in
    // the query.
    const std::string path = std::string(URLConstants::SendCodePhone) + "?identify=" +
                             CommonSystemTool::UrlEncode(*inputPhone) +
                             "&countryCode=" + CommonSystemTool::UrlEncode(countryCode);
    const auto reply = [this](const std::string& text) { CodeReply(text); };
    NetWorkMgr::Instance().SendDataByGet(path, reply, "", "").Forget();
}

void ResetPasslogic::SendCodeByEmail(std::string email, ResetCodePageUI& page) {
    // ResetPssword looks at the phone first, so a number left from an earlier request would win
    // over this address.
    inputPhone.reset();
    countryCode.clear();
    inputEmail = std::move(email);
    StartCodeRequest();
    if (!RegexUtil::VerifyEmail(*inputEmail, true)) return;
    page.SendDontClick();
    const std::string path = std::string(URLConstants::SendCodeEmail) + CommonSystemTool::UrlEncode(*inputEmail);
    const auto reply = [this](const std::string& text) { CodeReply(text); };
    NetWorkMgr::Instance().SendDataByGet(path, reply, "", "").Forget();
}

// A new code makes the old one and its token worthless; neither should linger.
void ResetPasslogic::StartCodeRequest() {
    verifyToken.clear();
    userInputCode.clear();
}

void ResetPasslogic::CodeReply(const std::string& text) {
    const auto envelope = Envelope(text);
    // The page started its countdown before the answer, so each failure has to raise the event
    // that ends it.
    if (!envelope) {
        PicBookDebug::LogWarning("verification code: empty answer");
        Raise(BrenvikEventName::SenCodeError);
        return;
    }
    if (envelope->code != kSuccess) {
        PicBookDebug::LogWarning("verification code: refused with code ", envelope->code);
        Raise(BrenvikEventName::SenCodeError);
        CommonToastTool::ShowCommonToast(envelope->message.value_or(""));
        return;
    }
    PhoneSendVerifyCodeDataEntity data;
    if (!envelope->data.is_null() && !FromJson(envelope->data, data))
        PicBookDebug::LogWarning("verification code: the answer's data does not read");
    verifyToken = data.verifyToken.value_or("");
    CommonToastTool::ShowCommToastByKey("VC_SENT");
}

void ResetPasslogic::KeepInputCode(std::string code) { userInputCode = std::move(code); }

void ResetPasslogic::ResetPssword(std::string pass) {
    password = std::move(pass);
    // A refused password is wiped at once and reported as over, since no request goes out whose
    // answer could do so.
    if (!RegexUtil::VerifyPasswor(password)) {
        password.clear();
        Raise(BrenvikEventName::SetPasswordOver);
        return;
    }
    if (inputPhone && !inputPhone->empty()) {
        SendReset(std::string(URLConstants::ResetPasswordPhone),
                  ResetBody(*inputPhone, password, userInputCode, verifyToken, countryCode))
            .Forget();
    } else if (inputEmail && !inputEmail->empty()) {
        SendReset(std::string(URLConstants::ResetPasswordEmail),
                  ResetBody(*inputEmail, password, userInputCode, verifyToken, std::nullopt))
            .Forget();
    } else {
        password.clear();
    }
}

// Both strings are taken by value because the coroutine can go on after the caller's temporaries
// are gone.
Task<> ResetPasslogic::SendReset(std::string path, std::string body) {
    const auto reply = [this](const std::string& text) { ResetReply(text); };
    co_await NetWorkMgr::Instance().SendDataByPost(std::move(body), std::move(path), reply, "", "");
    // Also when offline: the request layer keeps what its retry needs.
    password.clear();
}

void ResetPasslogic::ResetReply(const std::string& text) {
    password.clear();
    // Raised before the answer is read, so listeners hear of it on success and failure alike.
    Raise(BrenvikEventName::SetPasswordOver);
    const auto envelope = Envelope(text);
    if (!envelope || envelope->code != kSuccess) {
        PicBookDebug::LogWarning("password reset: no success answer");
        CommonToastTool::ShowCommToastByKey("RESET_PWD_FAIL");
        return;
    }
    // Only a success drops the token and the code; after a failure they stay for another try with
    // a different password.
    verifyToken.clear();
    userInputCode.clear();
    ClassExtent::closeUI(this, UILayoutConstants::SetPasswordNewUIName, false);
}

}  // namespace folimo
