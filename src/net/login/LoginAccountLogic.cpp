/*
 * Takes a login from the typed data to the end of the data chain. Phone and e-mail logins meet in
 * PostLogin and LoginCall; the automatic login joins them at LoginCheckDefaultStudent, which looks
 * for a child before LoginFollowLogic goes on; the guest login goes straight to StartLoginFlow.
 * The chain runs the steps of loginFlowLink one after another, each calling LoginCallNextAction
 * when it is done, and ends by sending LoginOver. Most answers arrive in callbacks that capture
 * this, so the object must outlive its requests.
 */
#include "net/login/LoginAccountLogic.h"

#include <memory>

#include "accounts/classroom/StudentLoginLogic.h"
#include "accounts/input/RegexUtil.h"
#include "accounts/profile/StudentLogic.h"
#include "engagement/atlas/AtlasLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/CommonConstance.h"
#include "framework/tools/WipeSecret.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/api/URLConstants.h"
#include "net/entities/CreatPhoneAccountResData.h"
#include "net/entities/LoginStudentHistoryResData.h"
#include "net/entities/UserDataInfo.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"
#include "shell/update/StartPlayTipLogic.h"

namespace folimo {

namespace {
// Either code leads LoginCall to the create-account tip instead of the error message.
constexpr int kNoAccountCodes[] = {ErrorCodeConstants::NotExistAccount, 10036};

std::optional<BaseServerResponse> Envelope(const std::string& text) {
    // Empty text counts as no answer and never reaches the parser; callers handle both cases
    // through nullopt.
    if (text.empty()) return std::nullopt;
    return json::ParseAs<BaseServerResponse>(text);
}

// The login answer's data, when it carries the account record.
std::optional<CreatPhoneAccountResData> LoginData(const BaseServerResponse& envelope) {
    CreatPhoneAccountResData data;
    // The userInfo test here is what lets callers dereference it without a check of their own.
    if (!FromJson(envelope.data, data) || !data.userInfo) return std::nullopt;
    return data;
}

bool IsPanelOpen(std::string_view name) {
    UIManager* manager = UIManager::Instance();
    // A missing manager counts as the panel not being open.
    return manager && manager->FindUIByUiStack(name);
}

void Send(std::string_view event) { BrenvikEventManager::Instance().SendEventMessage(event); }

template <class T>
T* Logic() {
    // Can be null, so callers test the result before using it.
    return LogicMgr::Instance().GetLogicObjectByType<T>();
}
}  // namespace

LoginAccountLogic::LoginAccountLogic() {
    // The order of the steps is the order of the requests. The list must not change while a chain
    // runs, because linkedNodeCollect holds an iterator into it.
    loginFlowLink = {[this] { GetUserData(); }, [this] { GetUserAtlasData(); }, [this] { GetReadBooks(); },
                     [this] { GetQuarnUI(); }};
    QuarnUIUrl = "";
    UserMgr::Instance().SetUserHeadPro();
}

void LoginAccountLogic::LoginPhone(std::string phone, std::string pass, std::string code) {
    InputPhone = std::move(phone);
    codePhone = std::move(code);
    passWord = std::move(pass);
    // 1 marks a phone login and 2 an e-mail login. LoginCall reads it to choose which typed name
    // goes into the account record, so it has to be set before the request.
    LoginType = 1;
    // Kept before the checks below, so UserMgr holds the number even when it is turned down.
    UserMgr::Instance().createPhone = InputPhone;
    if (!RegexUtil::VerifyNumber(InputPhone, 6)) {
        CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::PhoneError));
        return;
    }
    if (!RegexUtil::VerifyPasswor(passWord)) return;
    json::Json body = json::Json::object();
    body["identify"] = InputPhone;
    body["password"] = passWord;
    body["countryCode"] = codePhone;
    PostLogin(URLConstants::LoginPhone, body);
}

void LoginAccountLogic::LoginEmail(std::string email, std::string pass) {
    LoginType = 2;
    passWord = std::move(pass);
    InputEmail = std::move(email);
    // The checks run from left to right and stop at the first failure, so a bad e-mail ends the
    // attempt before the password is looked at. Nothing is posted then.
    if (!RegexUtil::VerifyEmail(InputEmail, true) || !RegexUtil::VerifyPasswor(passWord)) return;
    json::Json body = json::Json::object();
    body["identify"] = InputEmail;
    body["password"] = passWord;
    PostLogin(URLConstants::LoginEmail, body);
}

void LoginAccountLogic::PostLogin(std::string_view path, const json::Json& body) {
    // Logins go out without a token: the server hands the new one back.
    const auto loginCall = [this](const std::string& text) { LoginCall(text); };
    NetWorkMgr::Instance().SendDataByPost(json::DumpCompact(body), std::string(path), loginCall, "", "").Forget();
}

void LoginAccountLogic::LoginCall(const std::string& text) {
    // The password has done its work once the answer is in. Wiping it first covers every return
    // below.
    WipeSecret(passWord);
    const auto envelope = Envelope(text);
    if (!envelope) {
        PicBookDebug::LogError("login: no answer to read");
        Send(BrenvikEventName::LoginError);
        return;
    }
    if (envelope->code == ErrorCodeConstants::Success) {
        AmplitudeUtil* analytics = AmplitudeUtil::Instance();
        // Counts as entering the home screen only when that screen is not already open, so a login
        // made from within it adds no event.
        if (analytics && !IsPanelOpen(UILayoutConstants::MainUIName)) analytics->EnterHome(AmplitudeEventName::ByLogin);
        const auto data = LoginData(*envelope);
        if (!data) {
            PicBookDebug::LogError("login: the answer has no account record");
            Send(BrenvikEventName::LoginError);
            return;
        }
        const CreatUserInfoNew& info = *data->userInfo;
        // The e-mail names an e-mail account; a phone login keeps the typed number.
        const UserAccountData record{LoginType == 2 ? InputEmail : InputPhone, std::to_string(info.id),
                                     data->jwtToken.value_or("")};
        auto& user = UserMgr::Instance();
        // The account has to be stored before LoginCheckDefaultStudent runs, because that request
        // is built from the stored user id and token.
        user.SetAccountData(record, &info);
        user.SetUserInfoNew(info);
        PlayerPrefs::Save();
        LoginCheckDefaultStudent(true);
        if (auto* students = Logic<StudentLoginLogic>()) students->StudentAccountLogOut();
        return;
    }
    // A missing account is answered with the tip panel, and the return keeps LoginError from being
    // sent as well.
    if (std::ranges::find(kNoAccountCodes, envelope->code) != std::end(kNoAccountCodes)) {
        ClassExtent::openUI(this, UILayoutConstants::CreatAccountTipUIPath, UILayoutConstants::CreatAccountTipUIName);
        return;
    }
    Send(BrenvikEventName::LoginError);
    CommonToastTool::ShowCommonToast(envelope->message.value_or(""));
}

void LoginAccountLogic::LoginCollect() {
    const auto collectCall = [this](const std::string& text) { CollectCall(text); };
    // Uses the same address as LoginAccountAuto but does not pass the stored token; CollectCall
    // then takes the user and token from the answer.
    NetWorkMgr::Instance().SendDataByGet(std::string(URLConstants::CollectUrlNew), collectCall, "", "").Forget();
}

void LoginAccountLogic::CollectCall(const std::string& text) {
    const auto envelope = Envelope(text);
    if (!envelope || envelope->code != ErrorCodeConstants::Success) {
        ++logiccollectErrCount;
        // A failure asks again at once until the count reaches the limit. With a limit of 3, the
        // first and second failures each send a new request (1 < 3, 2 < 3) and the third gives up.
        // A success sets the count back to 0.
        if (logiccollectErrCount < logicCollectCount) {
            LoginCollect();
            return;
        }
        // No guest session could be had: nothing may go out with the old token.
        PicBookDebug::LogError("guest login failed ", logiccollectErrCount, " times");
        UserMgr::Instance().UserEntity.Token.clear();
        return;
    }
    logiccollectErrCount = 0;
    const auto data = LoginData(*envelope);
    if (!data) {
        PicBookDebug::LogError("guest login: the answer has no account record");
        return;
    }
    auto& user = UserMgr::Instance();
    user.SetUserToOther(data->jwtToken.value_or(""), std::to_string(data->userInfo->id));
    user.SetUserInfoNew(*data->userInfo);
    Send(BrenvikEventName::PostLoginOver);
    // A guest has no child to look up, so the data chain starts directly, without
    // LoginCheckDefaultStudent.
    StartLoginFlow();
}

void LoginAccountLogic::LoginAccountAuto() {
    const auto autoCall = [this](const std::string& text) { AutoCall(text); };
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(URLConstants::CollectUrlNew), autoCall, UserMgr::Instance().Token(), "")
        .Forget();
}

void LoginAccountLogic::AutoCall(const std::string& text) {
    const auto envelope = Envelope(text);
    if (!envelope || envelope->code != ErrorCodeConstants::Success) {
        PicBookDebug::LogWarning("automatic login: no success answer");
    } else {
        const auto data = LoginData(*envelope);
        if (!data) {
            PicBookDebug::LogError("automatic login: the answer has no account record");
            return;
        }
        UserMgr::Instance().SetUserInfoNew(*data->userInfo);
    }
    // Also reached after a failed answer, in which case the stored id and token are used as they
    // stand. The false flag means no reward request, and no LoginError if a later step fails.
    LoginCheckDefaultStudent(false);
}

void LoginAccountLogic::LoginCheckDefaultStudent(bool checkReward) {
    // The flag travels inside the callbacks, as several requests may lie between here and
    // LoginFollowLogic, where it is finally used.
    const auto defaultStudentCall = [this, checkReward](const std::string& text) {
        DefaultStudentCall(text, checkReward);
    };
    auto& user = UserMgr::Instance();
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(URLConstants::InfoDataUrl) + user.UserID(), defaultStudentCall, user.Token(), "")
        .Forget();
}

void LoginAccountLogic::EndTypedLogin(bool typed) const {
    // A failed automatic login sends no event; its trace is in the log.
    if (typed) Send(BrenvikEventName::LoginError);
}

void LoginAccountLogic::DefaultStudentCall(const std::string& text, bool checkReward) {
    const auto envelope = Envelope(text);
    UserDataInfo info;
    if (!envelope || envelope->code != ErrorCodeConstants::Success || !FromJson(envelope->data, info)) {
        PicBookDebug::LogError("default child: no usable user information");
        // Only the typed logins ask for the reward, so the flag tells them apart.
        EndTypedLogin(checkReward);
        return;
    }
    // A positive id means the account already has a child in use, so the history request is not
    // needed.
    if (info.studentId > 0) {
        LoginFollowLogic(checkReward).Forget();
        return;
    }
    auto* students = Logic<StudentLogic>();
    if (!students) return;
    const auto historyCall = [this, checkReward](std::optional<LoginStudentHistoryResData> history) {
        StudentHistoryCall(history, checkReward);
    };
    students->StudentBC(historyCall);
}

void LoginAccountLogic::StudentHistoryCall(const std::optional<LoginStudentHistoryResData>& history,
                                           bool checkReward) {
    // Four cases follow. Without a history the login ends. If the history needs handling but has
    // no token, the user must choose a child and the flow stops here. If it needs handling and has
    // a token, that token and seat are taken over. Otherwise the login goes on unchanged.
    if (!history) {
        EndTypedLogin(checkReward);
        return;
    }
    const std::string token = history->token.value_or("");
    if (history->needHandle && token.empty()) {
        auto open = std::make_shared<OpenStudentSelUIEventData>();
        // The login cannot go on without a child, so the panel is opened as one that cannot be
        // closed.
        open->canClose = false;
        ClassExtent::openUI(this, UILayoutConstants::StudentSelUIPath, UILayoutConstants::StudentSelUIName, open);
        return;
    }
    if (history->needHandle) {
        // Must come before LoginFollowLogic, so that the requests made there and in the chain use
        // the child's token.
        UserMgr::Instance().SetUserToken(token);
        if (auto* students = Logic<StudentLogic>()) students->SetSeadId(history->seatId);
    }
    LoginFollowLogic(checkReward).Forget();
}

Task<> LoginAccountLogic::LoginFollowLogic(bool checkReward) {
    if (UserMgr::Instance().IsAccountUser()) {
        if (auto* students = Logic<StudentLogic>()) {
            // The list is awaited, so that request is finished before the chain starts. The
            // assignment request is not awaited and runs beside the chain.
            co_await students->GetStudentList(true);
            students->GetStudentAssignment(false).Forget();
        }
    }
    // This only sets the chain going; its later steps wait for their answers. PostLoginOver
    // therefore does not mean that the data is loaded, which is what LoginOver reports.
    StartLoginFlow();
    Send(BrenvikEventName::PostLoginOver);
    if (checkReward) {
        const auto newLoginReward = [](const std::string& text) {
            if (auto* tips = Logic<StartPlayTipLogic>()) tips->NewLoginReward(text);
        };
        NetWorkMgr::Instance().GetNewLoginReward(newLoginReward);
    }
}

void LoginAccountLogic::StartLoginFlow() {
    // Set before the first step runs, since each step looks for this function when it is done and
    // would otherwise end the chain there.
    LoginCallNextAction = [this] { Advance(); };
    linkedNodeCollect = loginFlowLink.begin();
    (**linkedNodeCollect)();
}

void LoginAccountLogic::Advance() {
    // An empty iterator means that no chain is running, so a late call is ignored.
    if (!linkedNodeCollect) return;
    // With four steps, the calls after the first three move on to the next one; the call after the
    // fourth reaches end() and falls through to the closing part.
    ++*linkedNodeCollect;
    if (*linkedNodeCollect != loginFlowLink.end()) {
        (**linkedNodeCollect)();
        return;
    }
    // The chain's state is cleared before the events go out, so a handler that starts a new login
    // does not have its fresh state wiped here.
    linkedNodeCollect.reset();
    LoginCallNextAction = nullptr;
    Send(BrenvikEventName::LoginOver);
    if (!IsPanelOpen(UILayoutConstants::AccountDataName)) Send(BrenvikEventName::LikeToSignSuc);
}

void LoginAccountLogic::GetUserData() {
    const auto userDataCall = [this](const std::string& text) {
        // The text is handed over unchecked, and the chain moves on whatever it says.
        UserMgr::Instance().GetUserDataCall(text);
        if (LoginCallNextAction) LoginCallNextAction();
    };
    auto& user = UserMgr::Instance();
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(URLConstants::InfoDataUrl) + user.UserID(), userDataCall, user.Token(), "")
        .Forget();
}

void LoginAccountLogic::GetUserAtlasData() {
    const auto next = [this] {
        if (LoginCallNextAction) LoginCallNextAction();
    };
    // Without an atlas logic object the step calls next itself; otherwise the chain would stand
    // still here.
    if (auto* atlas = Logic<AtlasLogic>())
        atlas->AtlasDataGet(next);
    else
        next();
}

void LoginAccountLogic::GetReadBooks() {
    const auto readBooksCall = [this](const std::string& text) {
        const auto envelope = Envelope(text);
        if (!envelope) {
            PicBookDebug::LogError("read books: no answer to read; the login chain stops");
            return;
        }
        std::vector<std::string> codes;
        std::string why;
        // Null data or a list that cannot be read leaves the stored set as it was, and the chain
        // still goes on. Going through a set drops repeats: a, b, a becomes a, b.
        if (!envelope->data.is_null() && json::ReadValue(envelope->data, codes, why))
            UserMgr::Instance().SetReadBooksData(std::set<std::string>(codes.begin(), codes.end()));
        if (LoginCallNextAction) LoginCallNextAction();
    };
    NetWorkMgr::Instance().GetReadedBooks(readBooksCall);
}

// Tells two kinds of failure apart. Text that is not a JSON object with a code gives nullopt, and
// GetQuarnUI stops the chain. A readable answer with another code or no usable address gives a
// result without an address, and the chain continues. For example, code 200 with no storageUrl in
// data is the second kind.
std::optional<std::string> LoginAccountLogic::PlayerAddress(const std::string& text) {
    const auto parsed = json::ParseJson(text);
    const json::Json* code = parsed && parsed->is_object() ? json::Find(*parsed, "code") : nullptr;
    if (!code) return std::nullopt;
    std::string codeText;
    std::string storageUrl;
    std::string why;
    const json::Json* data = json::Find(*parsed, "data");
    const json::Json* url = data && data->is_object() ? json::Find(*data, "storageUrl") : nullptr;
    // A success without an address counts as a failure: no address is ever half known.
    const bool ok = json::ReadValue(*code, codeText, why) && codeText == "200" && url &&
                    json::ReadValue(*url, storageUrl, why) && !storageUrl.empty();
    return ok ? storageUrl : "";
}

void LoginAccountLogic::GetQuarnUI() {
    const auto quarnUICall = [this](const std::string& text) {
        const auto address = PlayerAddress(text);
        if (!address) {
            PicBookDebug::LogError("player address: no answer to read; the login chain stops");
            return;
        }
        // Overwritten after a readable failure too, so an address from an earlier login does not
        // linger.
        QuarnUIUrl = *address;
        if (LoginCallNextAction) LoginCallNextAction();
    };
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(URLConstants::QuarnBookUI), quarnUICall, UserMgr::Instance().Token(), "")
        .Forget();
}

Task<> LoginAccountLogic::DeleteAccount(std::function<void(int)> callback) {
    // Shared with the callback, so the place it writes to exists for as long as the callback does.
    // The optional stays unset if the callback is never run.
    auto answer = std::make_shared<std::optional<std::string>>();
    const auto keepAnswer = [answer](const std::string& text) { *answer = text; };
    co_await NetWorkMgr::Instance().SendDataByGet(std::string(URLConstants::AccountDestroy), keepAnswer,
                                                  UserMgr::Instance().Token(), "");
    // An answer that never came and one that cannot be read both end up as nullopt, and so as a
    // failure.
    const auto envelope = *answer ? Envelope(**answer) : std::nullopt;
    if (envelope && envelope->code == ErrorCodeConstants::Success) {
        callback(200);
        co_return;
    }
    PicBookDebug::LogWarning("account deletion: no success answer");
    // The caller sees two results only: 200 for a confirmed deletion and 500 for everything else,
    // whatever code the server gave. The callback is called without a check, so it must not be
    // empty.
    callback(500);
}

}  // namespace folimo
