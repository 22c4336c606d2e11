/*
 * Loads, selects and saves the child profiles of an account, and handles their class link,
 * assignments and page-turn reports. An answer arrives as text in a callback, is read as an
 * envelope, and changes the cached state only when its code says success. The list reload swaps in
 * new profile objects, so the selected one is looked up again by id before use. Coroutines that
 * need an answer after their wait share a heap slot with the callback. Changes are announced
 * through the event manager once the local state has been updated.
 */
#include "accounts/profile/StudentLogic.h"

#include <algorithm>
#include <utility>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/log/PicBookDebug.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "net/api/URLConstants.h"
#include "net/entities/ChangeStudentResData.h"
#include "net/entities/CreatStudentResData.h"
#include "net/entities/UserDataInfo.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"

namespace folimo {

namespace {
constexpr int kSuccess = 200;
constexpr std::string_view kCreatStudentError = "CreatStudentError";

// Empty text gives no envelope, so Succeeded treats it just like an answer with an error code.
std::optional<BaseServerResponse> Envelope(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return json::ParseAs<BaseServerResponse>(text);
}

bool Succeeded(const std::optional<BaseServerResponse>& envelope) { return envelope && envelope->code == kSuccess; }

void Raise(std::string_view event) { BrenvikEventManager::Instance().SendEventMessage(event); }

std::string Token() { return UserMgr::Instance().Token(); }

void Post(std::string_view path, const json::Json& body, NetWorkMgr::Callback callback) {
    NetWorkMgr::Instance().SendDataByPost(body.dump(), std::string(path), std::move(callback), Token(), "").Forget();
}

// Unlike Post, hands the task back so that the caller can wait until the request has ended and
// then read what the callback stored. The body is turned into text before this returns, so the
// task does not depend on the caller's JSON object.
Task<> PostAndWait(std::string_view path, const json::Json& body, NetWorkMgr::Callback callback) {
    return NetWorkMgr::Instance().SendDataByPost(body.dump(), std::string(path), std::move(callback), Token(), "");
}

// Built outside the coroutines: g++ 12 miscompiles brace-initialised JSON inside one.
json::Json IdBody(std::int64_t id) { return json::Json{{"id", id}}; }

json::Json SeatApplyBody(const std::string& patriarch, std::int64_t classId) {
    return json::Json{{"parentName", patriarch}, {"classId", classId}};
}

json::Json TurnPageBody(const std::string& bookCode, int pageNum, std::int64_t seat) {
    json::Json body{{"bookCode", bookCode}, {"pageNum", pageNum}, {"turnType", 1}, {"traceId", NetWorkMgr::TraceId()}};
    // Without a seat the key is left out altogether; 0 is never sent as a seat.
    if (seat > 0) body["seatId"] = seat;
    return body;
}

// The first position's list, or null when there is none to compare.
const std::vector<CategoryPositionConten>* FirstContents(const std::optional<Category>& category) {
    if (!category || category->categoryPositionList.empty()) return nullptr;
    return &category->categoryPositionList.front().categoryPositionContentList;
}
}  // namespace

// A list reload replaces the profile objects, so _selStudent may point to an entry that is no
// longer in the list. Matching by id finds the new entry; when the list has none, the old object
// stays in use.
std::shared_ptr<StudentInfo> StudentLogic::FreshSelected() const {
    if (!_selStudent) return nullptr;
    const auto it = std::ranges::find_if(_studentInfos, [&](const auto& s) { return s->id == _selStudent->id; });
    return it != _studentInfos.end() ? *it : _selStudent;
}

std::shared_ptr<StudentInfo> StudentLogic::GetSelStudent() {
    _selStudent = FreshSelected();
    return _selStudent;
}

std::int64_t StudentLogic::SeatId() const {
    const UserMgr& user = UserMgr::Instance();
    if (user.UserLoginType == LoginType::student && user.IsStudentExist()) return user.StudentAccount->id;
    const auto selected = FreshSelected();
    // A single seat number is stored for the account, so it counts only while the selected profile
    // is approved: status 2 gives seatId, status 1 or 3 gives 0.
    return selected && selected->SeatStatus() ? seatId : 0;
}

void StudentLogic::StudentBC(HistoryCallback callback) {
    const auto answered = [callback = std::move(callback)](const std::string& text) {
        const auto envelope = json::ParseAs<BaseServerResponse>(text);
        LoginStudentHistoryResData history;
        // A success code with null data is also reported as no history, because there is nothing
        // to fill the result from.
        if (!envelope || envelope->code != 200 || envelope->data.is_null() || !FromJson(envelope->data, history)) {
            PicBookDebug::LogWarning("child history: no usable answer");
            callback(std::nullopt);
            return;
        }
        callback(history);
    };
    NetWorkMgr::Instance()
        .SendDataByGet(std::string(URLConstants::studentHistory), answered, Token(), "")
        .Forget();
}

Task<std::optional<StudentLogic::StudentList>> StudentLogic::GetStudentList(bool update) {
    // An empty cache asks the server even when no update was requested, so an account without
    // profiles sends a request on each call.
    if (!update && !_studentInfos.empty()) co_return _studentInfos;
    // Shared with the callback: the request layer may repeat a request after this load has ended.
    auto result = std::make_shared<std::optional<StudentList>>();
    const auto listCall = [this, result](const std::string& text) { ApplyStudentList(text, *result); };
    co_await NetWorkMgr::Instance().SendDataByGet(std::string(URLConstants::StudentList), listCall, Token(), "");
    // Still empty unless ApplyStudentList got to its last line, which is how a caller tells a
    // failed load from an empty list.
    co_return *result;
}

// Reads into a local list first, so a refused or unreadable answer leaves the cache and the
// selection as they were.
void StudentLogic::ApplyStudentList(const std::string& text, std::optional<StudentList>& result) {
    const auto envelope = Envelope(text);
    if (!Succeeded(envelope)) {
        PicBookDebug::LogWarning("child list: no success answer");
        return;
    }
    StudentList list;
    std::string why;
    // Null data with a success code passes as an empty list; it is not a failure.
    if (!envelope->data.is_null() && !json::ReadValue(envelope->data, list, why)) {
        PicBookDebug::LogWarning("child list: ", why);
        return;
    }
    _studentInfos = std::move(list);
    // The lookups by id dereference each entry without a test, so null entries must go before
    // anything searches the list.
    std::erase(_studentInfos, nullptr);
    const auto flagged = std::ranges::find_if(_studentInfos, [](const auto& s) { return s->selected; });
    // When no entry is flagged, the earlier selection stays and FreshSelected maps it to its new
    // entry by id.
    if (flagged != _studentInfos.end()) _selStudent = *flagged;
    result = _studentInfos;
}

void StudentLogic::ChangeSelStudent(StudentInfo studentInfo) {
    // The callback holds its own copy of the profile, since the answer comes after this call has
    // returned.
    const auto changeCall = [this, studentInfo](const std::string& text) { ChangeSelStudentCall(text, studentInfo); };
    Post(URLConstants::StudentChange, IdBody(studentInfo.id), changeCall);
}

void StudentLogic::ChangeSelStudentCall(const std::string& text, const StudentInfo& studentInfo) {
    const auto envelope = Envelope(text);
    ChangeStudentResData change;
    if (!Succeeded(envelope) || envelope->data.is_null() || !FromJson(envelope->data, change)) {
        PicBookDebug::LogWarning("child change: no success answer");
        return;
    }
    // The new token must be stored before the requests below, because Token() is read at the
    // moment a request is sent. The seat is set before ChangeStudent raises its event, so
    // listeners that ask for the seat get the new one.
    UserMgr::Instance().SetUserToken(change.jwtToken.value_or(""));
    seatId = change.seatId;
    ChangeStudent(studentInfo);
    GetStudentAssignment(true).Forget();
    RequestUtil::Instance().GetReadbooks();
}

// Points the selection at a new object instead of resetting the old one, which may be an entry of
// the cached list.
void StudentLogic::SetUserBabyToNormal() { _selStudent = std::make_shared<StudentInfo>(std::string()); }

std::string StudentLogic::GetAgeString() {
    const auto selected = GetSelStudent();
    // Without a selection the default profile answers, born three years before the current year,
    // so the text is "3".
    return selected ? selected->GetAgeString() : StudentInfo(std::string()).GetAgeString();
}

void StudentLogic::SetStudentData(const UserDataInfo& info) {
    // Taken before the early return, so the seat is refreshed even when the same child stays
    // selected.
    seatId = info.seatId;
    // Keeps the object already in use, with fields such as applyStatus that the user data does not
    // fill. A newly built profile has applyStatus 0, so SeatId gives 0 for it until the list
    // supplies an entry with the same id.
    if (_selStudent && _selStudent->id == info.studentId) return;
    auto selected = std::make_shared<StudentInfo>();
    selected->SetStudentData(info);
    _selStudent = std::move(selected);
}

void StudentLogic::ChangeStudent(const StudentInfo& stu) {
    const auto it = std::ranges::find_if(_studentInfos, [&](const auto& s) { return s->id == stu.id; });
    if (it == _studentInfos.end()) return;
    // Selects the cached entry itself, not the passed copy, so that later edits reach the list as
    // well.
    _selStudent = *it;
    Raise(BrenvikEventName::ChangeStudent);
}

Task<> StudentLogic::GetStudentAssignment(bool mustUpdate) {
    // The previous assignments move into a shared slot, where the callback can compare them with
    // the answer.
    auto old = std::make_shared<std::optional<Category>>(std::move(AssignmentData));
    AssignmentIsinit = true;
    // An optional that was moved from still reports a value; without the reset, hasNew below would
    // be true when nothing new had arrived.
    AssignmentData.reset();
    const auto assignmentCall = [this, old, mustUpdate](const std::string& text) {
        const auto envelope = Envelope(text);
        if (!Succeeded(envelope)) return;
        const bool hadOld = old->has_value();
        if (envelope->data.is_null()) {
            if (hadOld) Raise(BrenvikEventName::UpdateStudentAssignment);
            return;
        }
        Category assignment;
        if (FromJson(envelope->data, assignment) && !assignment.categoryPositionList.empty())
            AssignmentData = std::move(assignment);
        const bool hasNew = AssignmentData.has_value();
        // Listeners hear of a forced update, a first arrival, changed contents or a disappearance.
        // Without force, ids 4, 7 followed by 4, 7 again stay silent, and so does nothing followed
        // by nothing.
        if (mustUpdate || (hasNew && !hadOld) || (hasNew && CheckAssignmentChange(*old, AssignmentData)) ||
            (!hasNew && hadOld))
            Raise(BrenvikEventName::UpdateStudentAssignment);
    };
    co_await NetWorkMgr::Instance().SendDataByGet(std::string(URLConstants::MainAssgiment), assignmentCall, Token(),
                                                  "");
}

// Compares just the content ids of the first position, in order: 4, 7 against 7, 4 is a change,
// while an entry with the same id and other details is not. With nothing new to compare the answer
// is false, and the caller handles disappearance itself.
bool StudentLogic::CheckAssignmentChange(const std::optional<Category>& old, const std::optional<Category>& newAssig) {
    const auto* fresh = FirstContents(newAssig);
    if (!fresh) return false;
    // Checked first: an unreadable old value would otherwise be read.
    const auto* before = FirstContents(old);
    if (!before) return true;
    if (before->size() != fresh->size()) return true;
    return !std::ranges::equal(*before, *fresh, {}, &CategoryPositionConten::contentId, &CategoryPositionConten::contentId);
}

void StudentLogic::CreatStudent(std::string name, std::string, std::string birthday, std::string gender,
                                Action creatCall) {
    // Creating needs data in the answer to count as success; UpdateStudent passes false and
    // accepts a success code with null data.
    SaveStudent(URLConstants::StudentCreat, std::move(name), std::move(birthday), std::move(gender), true,
                std::move(creatCall));
}

void StudentLogic::UpdateStudent(std::string name, std::string, std::string birthday, std::string gender,
                                 Action creatCall) {
    SaveStudent(URLConstants::StudentAmend, std::move(name), std::move(birthday), std::move(gender), false,
                std::move(creatCall));
}

void StudentLogic::SaveStudent(std::string_view path, std::string name, std::string birthday, std::string gender,
                               bool needsData, Action creatCall) {
    // The avatar index stays on the device: the server always gets an empty one.
    const json::Json body{{"name", name}, {"avatar", ""}, {"birthday", birthday}, {"gender", gender}};
    const auto saveCall = [this, needsData, creatCall = std::move(creatCall)](const std::string& text) {
        const auto envelope = Envelope(text);
        if (!Succeeded(envelope) || (needsData && envelope->data.is_null())) {
            CommonToastTool::ShowCommToastByKey(std::string(kCreatStudentError));
            return;
        }
        // The reload is started but not awaited, so creatCall may run while the cache still holds
        // the old list.
        GetStudentList(true).Forget();
        if (creatCall) creatCall();
    };
    Post(path, body, saveCall);
}

void StudentLogic::FindClass(std::string classCode, ClassCallback call) {
    const auto findCall = [this, call = std::move(call)](const std::string& text) {
        auto envelope = Envelope(text);
        StudentClassInfo found;
        if (!Succeeded(envelope) || envelope->data.is_null() || !FromJson(envelope->data, found)) {
            if (call) call(std::nullopt);
            return;
        }
        // Stored before the callback runs, so the callback can go straight on to ConnectToClass,
        // which needs this class.
        StudentClass = found;
        if (call) call(std::move(envelope));
    };
    Post(URLConstants::FindClass, json::Json{{"classCode", classCode}}, findCall);
}

Task<> StudentLogic::ConnectToClass(std::string patriarch, ConnectCallback call) {
    // Needs a class found earlier by FindClass; without one no request is sent and call is not
    // run.
    if (!StudentClass) co_return;
    auto answer = std::make_shared<std::optional<BaseServerResponse>>();
    const auto applyCall = [answer](const std::string& text) { *answer = Envelope(text); };
    const json::Json body = SeatApplyBody(patriarch, StudentClass->id);
    co_await PostAndWait(URLConstants::SeatApply, body, applyCall);
    const std::string message = answer->has_value() ? (*answer)->message.value_or(std::string()) : std::string();
    if (!Succeeded(*answer)) {
        if (call) call(false, message);
        co_return;
    }
    // Waits for the reload before the event and the callback, so that both can find the new link
    // status in the cached profiles.
    co_await GetStudentList(true);
    Raise(BrenvikEventName::SeatApply);
    if (call) call(true, message);
}

Task<> StudentLogic::CancelClass() {
    const auto selected = GetSelStudent();
    auto answer = std::make_shared<std::optional<BaseServerResponse>>();
    const auto cancelCall = [answer](const std::string& text) { *answer = Envelope(text); };
    // The link is cancelled by the application's id, not by the profile's id.
    const json::Json body = IdBody(selected ? selected->applyId : 0);
    co_await PostAndWait(URLConstants::CancelClass, body, cancelCall);
    if (!Succeeded(*answer)) co_return;
    const bool english = LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English;
    CommonToastTool::ShowCommonToast(english ? "Unlinked profile" : "已取消关联");
    co_await GetStudentList(true);
    Raise(BrenvikEventName::SeatApply);
}

Task<> StudentLogic::TurnPage(std::string bookCode, int pageNum) {
    // The seat is read when the page is turned, before the wait, so a later change of child does
    // not alter this report.
    const json::Json body = TurnPageBody(bookCode, pageNum, SeatId());
    const auto turnCall = [](const std::string& text) {
        if (!Succeeded(Envelope(text))) PicBookDebug::LogWarning("page turn report: no success answer");
    };
    co_await PostAndWait(URLConstants::TurnPage, body, turnCall);
}

}  // namespace folimo
