/*
 * Exchanges the book lists, likes, readings and downloads with the server and passes the answers
 * on as events, callbacks or calls to a list view. Init creates one paging controller per list;
 * GetAllFirstData serves all four with one request, while PageToView gets a single page through
 * the controller that matches the view's type. Short posts go out through Post and answer in a
 * callback, and the coroutines await their text. NeedUpLocalDownRecord is raised at login and
 * settled by UpLocalDownRecord.
 */
#include "home/mybooks/MybooksLogic.h"

#include <optional>
#include <utility>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/NewBookMarker.h"
#include "home/mybooks/MyBooksDataControll.h"
#include "home/mybooks/MyBooksDataList.h"
#include "home/mybooks/MyBooksIsLike.h"
#include "home/mybooks/MyBooksScrollviewBase.h"
#include "home/mybooks/ReadingResponse.h"
#include "net/api/URLConstants.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/runtime/Object.h"

namespace folimo {

namespace {
bool IsSuccess(const std::string& text) {
    // The 200 is the code field inside the answer's body. Text that does not parse as an envelope
    // counts as a failure.
    const auto envelope = json::ParseAs<BaseServerResponse>(text);
    return envelope && envelope->code == 200;
}

std::string CodeBody(const std::string& bookCode) {
    // A code of B7 gives {"bookCode":"B7"}.
    json::Json body = json::Json::object();
    body["bookCode"] = bookCode;
    return json::DumpCompact(body);
}

std::string CodesBody(const std::vector<std::string>& bookCodes) {
    // Starting from an array makes an empty list go out as [], which happens in UpLocalDownRecord
    // on a device without downloads.
    json::Json body = json::Json::array();
    for (const auto& code : bookCodes) body.push_back(code);
    return json::DumpCompact(body);
}

void Post(std::string body, std::string_view path, NetWorkMgr::Callback answered) {
    // Nothing waits for this task; the outcome reaches the caller through answered alone. The
    // token is read at the moment of sending.
    NetWorkMgr::Instance()
        .SendDataByPost(std::move(body), std::string(path), std::move(answered), UserMgr::Instance().Token(), "")
        .Forget();
}

void Send(std::string_view event, EventParamsPtr payload = nullptr) {
    BrenvikEventManager::Instance().SendEventMessage(event, std::move(payload));
}
}  // namespace

MybooksLogic::MybooksLogic() {
    // Registered in the constructor because Init runs repeatedly, while this needs to happen once
    // per object.
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::PostLoginOver,
                                                         BrenvikEventHandle::Of<&MybooksLogic::OnPostLoginOver>(this));
}

void MybooksLogic::OnPostLoginOver(const EventParamsPtr&) { NeedUpLocalDownRecord = true; }

void MybooksLogic::Init() {
    // Each run replaces the controllers, so no paging is carried over from before a log-out. A
    // page request already running keeps its old controller alive.
    LikeDataCtr = std::make_shared<MyBooksDataControll>(MyBooksDataCtrType::like);
    ReadingDataCtr = std::make_shared<MyBooksDataControll>(MyBooksDataCtrType::reading);
    ReadendDataCtr = std::make_shared<MyBooksDataControll>(MyBooksDataCtrType::readEnd);
    DownloadDataCtr = std::make_shared<MyBooksDataControll>(MyBooksDataCtrType::download);
    _dataCtrList = {LikeDataCtr, ReadingDataCtr, ReadendDataCtr, DownloadDataCtr};
    // Once only: Init runs again after every log-out, and a download is reported once.
    if (std::exchange(downloadEndRegistered_, true)) return;
    BrenvikEventManager::Instance().RegisterEventMessage(BrenvikEventName::DownloadEnd,
                                                         BrenvikEventHandle::Of<&MybooksLogic::LoadEnd>(this));
}

void MybooksLogic::GetAllFirstData() {
    // One request brings page 1 of all four lists, each with up to PAGE_SIZE books.
    const std::string path = std::string(URLConstants::MybooksList) + "?pageNo=1&pageSize=" + std::to_string(PAGE_SIZE);
    const NetWorkMgr::Callback answered = [this](const std::string& text) { GetAllFirstDataCall(text); };
    NetWorkMgr::Instance().SendDataByGet(path, answered, UserMgr::Instance().Token(), "").Forget();
}

void MybooksLogic::GetAllFirstDataCall(const std::string& text) {
    auto lists = NetWorkMgr::DataAs<MyBooksDataList>(NetWorkMgr::EnvelopeData(text, "My books first pages"));
    // On an unreadable answer no event is sent and the controllers keep the paging they had.
    if (!lists) return;
    for (CommonPage* page : {&lists->userLikeBooks, &lists->userReadingBooks, &lists->userReadRecordBooks,
                             &lists->userDownloadBooks})
        std::erase(page->list, nullptr);  // a null entry names no book
    // The controllers take their paging before the lists are moved into the payload, and before
    // the event, so a view that asks for more while handling it meets up-to-date paging.
    const auto keep = [](const std::shared_ptr<MyBooksDataControll>& controller, const CommonPage& page) {
        if (controller) controller->KeepPaging(page);
    };
    keep(LikeDataCtr, lists->userLikeBooks);
    keep(ReadingDataCtr, lists->userReadingBooks);
    keep(ReadendDataCtr, lists->userReadRecordBooks);
    keep(DownloadDataCtr, lists->userDownloadBooks);
    auto payload = std::make_shared<CommonDataEventParams>();
    payload->data = MakeBox(std::move(*lists));
    Send(BrenvikEventName::FillMyBooksFirstData, std::move(payload));
}

std::shared_ptr<MyBooksDataControll> MybooksLogic::ControllerOf(MyBooksDataCtrType type) const {
    // Matches on the type, so the order of the controllers does not matter. A type without a
    // controller, such as none, gives null, which the callers check.
    for (const auto& controller : _dataCtrList)
        if (controller->controType == type) return controller;
    return nullptr;
}

Task<> MybooksLogic::TryGetFirstPageData(MyBooksScrollviewBase* view) {
    // No page number makes PageToView ask for the first page; the last argument is the view method
    // that receives the result.
    return PageToView(view, std::nullopt, &MyBooksScrollviewBase::IniFirstPageData);
}

Task<> MybooksLogic::TryGetPageByNum(MyBooksScrollviewBase* view, std::int32_t pageNum) {
    // Makes the same request as TryupdatePageData; only the view method that takes the page
    // differs.
    return PageToView(view, pageNum, &MyBooksScrollviewBase::AddBookItem);
}

Task<> MybooksLogic::TryupdatePageData(std::int32_t pageNum, MyBooksScrollviewBase* view) {
    return PageToView(view, pageNum, &MyBooksScrollviewBase::UpdatePageData);
}

// Holds its controller while the page comes: Init may replace the lists meanwhile.
Task<> MybooksLogic::PageToView(MyBooksScrollviewBase* view, std::optional<std::int32_t> pageNum, ViewStep step) {
    const auto controller = view ? ControllerOf(view->scrollType) : nullptr;
    if (!controller) co_return;
    // Taken before the wait, because afterwards the view may be gone and must not be touched to
    // find out.
    const LivenessToken alive = view->Liveness();
    auto page = co_await (pageNum ? controller->GetPageDataByNum(*pageNum) : controller->GetFirstData());
    if (!alive.alive()) {
        PicBookDebug::Log("a My books page came after its list was gone");
        co_return;
    }
    (view->*step)(std::move(page));
}

std::int32_t MybooksLogic::TotalPageNum(MyBooksDataCtrType type) const {
    // 0 when the type has no controller, so a caller sees no pages.
    const auto controller = ControllerOf(type);
    return controller ? controller->totalPage : 0;
}

void MybooksLogic::PostLikeBook(const std::string& bookCode, BoolCallback callback) {
    MyBooksPostBookRecord(URLConstants::LikePost, bookCode, "like", std::move(callback), BrenvikEventName::PostLikeOver);
}

void MybooksLogic::PostDownloadBook(const std::string& bookCode, BoolCallback callback) {
    // An empty event name means that no event is sent; only the callback, if given, hears the
    // outcome.
    MyBooksPostBookRecord(URLConstants::DownloadPost, bookCode, "download", std::move(callback), {});
}

void MybooksLogic::MyBooksPostBookRecord(std::string_view path, const std::string& bookCode, std::string_view label,
                                         BoolCallback callback, std::string_view eventName) {
    // The views and references are copied into strings here, since the answer comes after this
    // call has returned and its arguments may be gone.
    const NetWorkMgr::Callback answered = [callback = std::move(callback), label = std::string(label),
                                           eventName = std::string(eventName), bookCode](const std::string& text) {
        const bool success = IsSuccess(text);
        PicBookDebug::Log("My books ", label, " of ", bookCode, success ? " recorded" : " refused");
        // Sent for a refusal as well as a success, and ahead of the callback.
        if (!eventName.empty()) Send(eventName);
        if (callback) callback(success);
    };
    Post(CodeBody(bookCode), path, answered);
}

bool MybooksLogic::SendUnLike(const std::string& text, const std::string& bookCode) {
    auto payload = std::make_shared<UnLikeEventData>();
    payload->success = IsSuccess(text);
    payload->unLikeBookCode = bookCode;
    // Saved first because the payload is moved away in the next statement.
    const bool success = payload->success;
    Send(BrenvikEventName::UnLikeEvent, std::move(payload));
    return success;
}

void MybooksLogic::PostRemoveLike(const std::string& bookCode, const BoolCallback&) {
    const NetWorkMgr::Callback answered = [bookCode](const std::string& text) { SendUnLike(text, bookCode); };
    // The removal address takes an array, so a single code travels as a list of one.
    Post(CodesBody({bookCode}), URLConstants::LikeRemove, answered);
}

void MybooksLogic::RemoveLikes(const std::vector<std::string>& bookCodes, BoolCallback callback) {
    // Calling front() below on an empty vector would be undefined. The callback still gets its
    // false, so a waiting caller is not left hanging.
    if (bookCodes.empty()) {
        PicBookDebug::LogError("an unlike without a book code was not sent");
        if (callback) callback(false);
        return;
    }
    // The event names the first code of the batch, while the callback reports on the request as a
    // whole.
    const NetWorkMgr::Callback answered = [first = bookCodes.front(), callback = std::move(callback)](const std::string& text) {
        const bool success = SendUnLike(text, first);
        if (callback) callback(success);
    };
    Post(CodesBody(bookCodes), URLConstants::LikeRemove, answered);
}

void MybooksLogic::GetBookLikeState(const std::string& bookCode, BoolCallback callback) {
    const NetWorkMgr::Callback answered = [callback = std::move(callback)](const std::string& text) {
        const auto data = NetWorkMgr::EnvelopeData(text, "like state");
        const auto isLike = data ? json::Int64Of(*data, "isLike") : std::nullopt;
        // An empty optional does not equal 1, so an unreadable answer or a missing field counts as
        // not liked.
        if (callback) callback(isLike == 1);
    };
    Post(CodeBody(bookCode), URLConstants::BookIsLike, answered);
}

void MybooksLogic::IsLike(const std::string& bookCode, BoolCallback callback) {
    // The answer would have nowhere to go, as this question sends no event; GetBookLikeState does
    // send its request in that case.
    if (!callback) {
        PicBookDebug::LogError("a like question without a callback was not sent");
        return;
    }
    const NetWorkMgr::Callback answered = [callback = std::move(callback)](const std::string& text) {
        const auto state = NetWorkMgr::DataAs<MyBooksIsLike>(NetWorkMgr::EnvelopeData(text, "like state"));
        callback(state && state->isLike == 1);
    };
    Post(CodeBody(bookCode), URLConstants::BookIsLike, answered);
}

// Both arguments are taken by value because they are used after the wait, when the caller's own
// may be gone.
Task<> MybooksLogic::PostReadingBook(std::string bookCode, BoolCallback callback) {
    json::Json body = json::Json::object();
    body["bookCode"] = bookCode;
    NetWorkMgr::AddSeat(body);
    auto& net = NetWorkMgr::Instance();
    const auto text = co_await net.AwaitPost(json::DumpCompact(body), std::string(URLConstants::ReadPostV2));
    // Runs before the answer is examined, so the user's book list is updated even if the server
    // did not record the start.
    UserMgr::Instance().UpdateUserBookList(bookCode);
    const auto reading = NetWorkMgr::DataAs<ReadingResponse>(NetWorkMgr::EnvelopeData(text, "reading start"));
    // A failure is only logged: neither the callback nor the event follows, so listeners hear of
    // successes alone.
    if (!reading) {
        PicBookDebug::LogError("reading start of ", bookCode, " not recorded");
        co_return;
    }
    // Stored before the callback and the event, so that their receivers already find the new id.
    // The event in turn makes an open MyBooksUI raise updateReading.
    traceld = reading->traceId;
    if (callback) callback(true);
    Send(BrenvikEventName::PostReadingOver);
}

Task<> MybooksLogic::PostRemoveDownload(std::vector<std::string> bookCodes) {
    const auto text = co_await NetWorkMgr::Instance().AwaitPost(CodesBody(bookCodes),
                                                                std::string(URLConstants::DownloadRemove));
    // No answer at all and an answer with another code are treated alike, as a failure.
    const bool success = text && IsSuccess(*text);
    PicBookDebug::Log("removal of ", bookCodes.size(), " downloads ", success ? "recorded" : "not recorded");
    // Sent on both outcomes, because the downloads list keeps its controls locked until this event
    // arrives.
    Send(BrenvikEventName::DeleteBookPostEvent, std::make_shared<CommonBoolDataEventParams>(success));
}

Task<> MybooksLogic::UpLocalDownRecord(Action call) {
    std::vector<std::string> codes;
    // Records without a code are left out: three records of which one has none send two codes.
    for (const auto& record : LoadBookDataMgr::Instance().DownloadBooks)
        if (record.bookCode) codes.push_back(*record.bookCode);
    const auto text = co_await NetWorkMgr::Instance().AwaitPost(CodesBody(codes),
                                                                std::string(URLConstants::UpLocalDownloadBooks));
    // A failed upload leaves the flag up, so the next opening of the panel tries again.
    NeedUpLocalDownRecord = !(text && IsSuccess(*text));
    // Called after a failure too, as the panel loads its lists from here.
    if (call) call();
}

void MybooksLogic::LoadEnd(const EventParamsPtr& obj) {
    const auto* code = dynamic_cast<const CommonStringDataEventParams*>(obj.get());
    // The code is the only thing reported, so a payload of another type or with an empty code is
    // logged and dropped.
    if (!code || code->strData.empty()) {
        PicBookDebug::LogError("a finished download without its book code was not reported");
        return;
    }
    // No callback is passed, so the outcome only reaches the log.
    PostDownloadBook(code->strData, nullptr);
}

bool MybooksLogic::SaveToFile(const std::string& fileName, const std::string& data) {
    // Both file helpers hand over to NewBookMarker and return its result unchanged.
    return NewBookMarker::Write(fileName, data);
}

std::string MybooksLogic::ReadFromFile(const std::string& fileName) { return NewBookMarker::Read(fileName); }

}  // namespace folimo
