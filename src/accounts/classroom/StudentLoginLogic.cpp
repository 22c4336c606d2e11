#include "accounts/classroom/StudentLoginLogic.h"

#include <memory>
#include <utility>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/StudentAccountData.h"
#include "framework/storage/CommonConstance.h"
#include "framework/storage/LocalDataMgr.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "net/api/URLConstants.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/http/HttpRequest.h"

namespace folimo {

namespace {
constexpr int kSuccess = 200;
constexpr int kNoClassNow = 10037;

void Raise(std::string_view event, EventParamsPtr params = nullptr) {
    BrenvikEventManager::Instance().SendEventMessage(event, std::move(params));
}

BrenvikEventHandle WaitIsOpenHandle(StudentLoginLogic* logic) {
    return BrenvikEventHandle::Of<&StudentLoginLogic::WaitIsOpen>(logic);
}

// The envelope of an answer; none for an empty text or one that is no envelope. Logs the
// code only: a seat login's answer carries the child's token.
std::optional<BaseServerResponse> Envelope(const std::string& text, std::string_view what) {
    auto envelope = text.empty() ? std::nullopt : json::ParseAs<BaseServerResponse>(text);
    PicBookDebug::Log(what, " answered ", envelope ? std::to_string(envelope->code) : std::string("nothing usable"));
    return envelope;
}

// The `data` of a 200 answer read as T; none otherwise.
template <class T>
std::optional<T> SuccessData(const std::optional<BaseServerResponse>& envelope) {
    T out{};
    if (!envelope || envelope->code != kSuccess || envelope->data.is_null() || !FromJson(envelope->data, out))
        return std::nullopt;
    return out;
}

// Built outside the coroutines: g++ 12 miscompiles brace-initialised JSON inside one.
std::string CodeBody(const std::string& code) { return json::Json{{"classCode", code}}.dump(); }
// The server reads both as text, the seat id in this order before the class code.
std::string SeatBody(const std::string& seatId, const std::string& classCode) {
    return json::Json{{"seatId", seatId}, {"classCode", classCode}}.dump();
}

bool HasSessionToken() {
    const std::string token = UserMgr::Instance().Token();
    return !token.empty() && token != CommonConstance::TokenUserPrefix;
}

// The answer is handled where it arrives, so the network tip's retry still lands; a request
// that got no answer to its caller (no network, a failed transfer) counts as answered empty.
Task<> Send(HttpMethod method, std::string path, std::string body, std::string authorization,
            NetWorkMgr::Callback handle) {
    auto answered = std::make_shared<bool>(false);
    const NetWorkMgr::Callback call = [answered, handle](const std::string& text) {
        *answered = true;
        handle(text);
    };
    if (method == HttpMethod::Post)
        co_await NetWorkMgr::Instance().SendDataByPost(std::move(body), std::move(path), call, std::move(authorization), "");
    else
        co_await NetWorkMgr::Instance().SendDataByGet(std::move(path), call, std::move(authorization), "");
    if (!*answered) handle("");
}

void OpenNoClassNotice() {
    // One notice at a time: the seat login and the class-time check may both meet 10037.
    if (UIManager* manager = UIManager::Instance(); manager && manager->CheckOpen(UILayoutConstants::StudnetNoClassTipUIName))
        return;
    ClassExtent::openUI(nullptr, UILayoutConstants::StudnetNoClassTipUIPath, UILayoutConstants::StudnetNoClassTipUIName);
}
}  // namespace

Task<> StudentLoginLogic::StudentLogin(std::string code, Action callBack) {
    ClassCode = code;
    const NetWorkMgr::Callback found = [this, callBack](const std::string& text) { ClassFound(text, callBack); };
    // A child without a session looks the class up: no token goes with it.
    co_await Send(HttpMethod::Post, std::string(URLConstants::StudentLogin), CodeBody(code), "", found);
}

void StudentLoginLogic::ClassFound(const std::string& text, const Action& callBack) {
    auto found = SuccessData<ClassData>(Envelope(text, "class code"));
    if (!found) {
        Raise(BrenvikEventName::StudentLoginOver, std::make_shared<CommonBoolDataEventParams>(false));
        return;
    }
    ClassseatData = std::move(found);
    ClassExtent::openUI(this, UILayoutConstants::StudentseatSelectPath, UILayoutConstants::StudentSeatSelectName);
    ClassExtent::closeUI(this, UILayoutConstants::StudentLoginUIName, false);
    if (callBack) callBack();
}

Task<> StudentLoginLogic::SeatSelect(SeatInfo seatInfo) {
    SelectedSeatinfo = seatInfo;
    co_await SeatSelect(std::to_string(seatInfo.id), ClassCode);
}

Task<> StudentLoginLogic::SeatSelect(std::string seatId, std::string classCode) {
    AssgmentIsGet = false;
    AssignmentData.reset();
    const NetWorkMgr::Callback answered = [this](const std::string& text) { SeatAnswered(text); };
    co_await Send(HttpMethod::Post, std::string(URLConstants::StudentSeatSelect), SeatBody(seatId, classCode), "", answered);
}

void StudentLoginLogic::SeatAnswered(const std::string& text) {
    const auto envelope = Envelope(text, "seat login");
    // Before any other code: outside class time the child is sent back to the role choice.
    if (envelope && envelope->code == kNoClassNow) {
        OpenNoClassNotice();
        Raise(BrenvikEventName::RoleSelectOpen);
        return;
    }
    const auto child = SuccessData<StudentAccountData>(envelope);
    // A login without a child would leave a session without a token.
    if (!child || !child->IsStudentExist()) {
        Raise(BrenvikEventName::StudentSeatSelected);
        return;
    }
    UserMgr::Instance().SetStudentAccount(*child);
    StudentLogin();
}

void StudentLoginLogic::StudentLogin() {
    auto& bus = BrenvikEventManager::Instance();
    // Registered once however often the login is entered: the classroom home opens once.
    bus.UnRegisterEventMessage(BrenvikEventName::WaitLoadIconIsOpen, WaitIsOpenHandle(this));
    bus.RegisterEventMessage(BrenvikEventName::WaitLoadIconIsOpen, WaitIsOpenHandle(this));
    ClassExtent::openUI(this, UILayoutConstants::WaitLoadPanelUIPath, UILayoutConstants::WaitLoadPanelUIName);
    RequestUtil::Instance().RequestDataStudent().Forget();
}

void StudentLoginLogic::WaitIsOpen(const EventParamsPtr&) {
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::WaitLoadIconIsOpen, WaitIsOpenHandle(this));
    ClassExtent::openUI(this, UILayoutConstants::StudentAccountMainUI, UILayoutConstants::StudentAccountMainUIName);
    ClassExtent::closeUI(this, UILayoutConstants::StudentSeatSelectName, false);
}

Task<> StudentLoginLogic::GetStudengAssigment() {
    if (!HasSessionToken()) {
        AssignmentData.reset();
        AssgmentIsGet = true;
        co_return;
    }
    const NetWorkMgr::Callback answered = [this](const std::string& text) { AssignmentAnswered(text); };
    co_await Send(HttpMethod::Get, std::string(URLConstants::MainAssgiment), "", UserMgr::Instance().Token(), answered);
    AssgmentIsGet = true;
}

void StudentLoginLogic::AssignmentAnswered(const std::string& text) {
    const auto envelope = Envelope(text, "class assignments");
    if (!envelope || envelope->code != kSuccess || envelope->data.is_null()) return;
    auto assignment = SuccessData<Category>(envelope);
    // An unreadable or empty list is a class without assignments.
    if (!assignment || assignment->categoryPositionList.empty()) {
        AssignmentData.reset();
        return;
    }
    AssignmentData = std::move(assignment);
}

Task<> StudentLoginLogic::CheckClassTime() {
    const NetWorkMgr::Callback answered = [](const std::string& text) {
        const auto envelope = Envelope(text, "class time");
        if (envelope && envelope->code == kNoClassNow) OpenNoClassNotice();
    };
    co_await Send(HttpMethod::Get, std::string(URLConstants::StudentCheckClassTime), "", UserMgr::Instance().Token(), answered);
}

void StudentLoginLogic::StudentAccountLogOut() {
    ClassExtent::closeUI(this, UILayoutConstants::StudentAccountMainUIName, false);
    ClassExtent::closeUI(this, UILayoutConstants::StudnetNoClassTipUIName, false);
    auto& user = UserMgr::Instance();
    if (user.UserLoginType == LoginType::student) {
        user.UserLoginType = LoginType::none;
        LocalDataMgr::Instance().DeleteStudentAccountData();
        user.StudentAccount.reset();
    }
    AssgmentIsGet = false;
    ClassseatData.reset();
    AssignmentData.reset();
    SelectedSeatinfo.reset();
    ClassCode.clear();
}

}  // namespace folimo
