/*
 * Posts two reading reports, one when a book is left and one when it is finished, and supplies the
 * trace id and seat id that both carry. The exit report sends the page and time it is given and
 * judges the answer itself, logging a refusal. The finished report must first obtain a reading
 * time, from the player for an own-made book or from the host reader through TimeTools, and hands
 * the raw answer to its caller.
 */
#include <algorithm>

#include "accounts/profile/StudentLogic.h"
#include "framework/core/LogicMgr.h"
#include "framework/log/PicBookDebug.h"
#include "framework/time/TimeTools.h"
#include "framework/tools/CommonSystemTool.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/api/URLConstants.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/tasks/Awaiters.h"
#include "reading/installer/QuarnBookDownloader.h"

namespace folimo {

namespace {
constexpr double kDefaultHostReadTimeWait = 15;

// The player's time of an own-made book; none for a Mirel book. A book the player never
// timed counts as not read, not as the default five minutes.
std::optional<std::int64_t> OwnMadeReadSeconds(const std::string& bookCode) {
    const auto record = LoadBookDataMgr::Instance().FindBookData(bookCode);
    if (!record || !record->MadeByBrenvik()) return std::nullopt;
    return std::max<std::int64_t>(QuarnBookDownloader::GetBvBookReadTime(bookCode), 0);
}

// Text that does not parse and an answer without a code both give "none", which fails the caller's
// "200" check.
std::string CodeOf(const std::string& text) {
    const auto answer = json::ParseJson(text);
    return answer ? json::TextOf(*answer, "code").value_or("none") : "none";
}
}  // namespace

void NetWorkMgr::AddSeat(json::Json& body) {
    const auto* students = LogicMgr::Instance().GetLogicObjectByType<StudentLogic>();
    // Without a StudentLogic or a positive seat the key is left out of the body, not sent as 0.
    if (const std::int64_t seat = students ? students->SeatId() : 0; seat > 0) body["seatId"] = seat;
}

std::int64_t NetWorkMgr::TraceId() {
    const auto* mybooks = LogicMgr::Instance().GetLogicObjectByType<MybooksLogic>();
    return mybooks ? mybooks->traceld : 0;
}

Task<> NetWorkMgr::ExitReadingReport(std::string bookCode, int page, int time) {
    // Read once before the wait, so the log line names the same trace the server was sent.
    const std::int64_t traceId = TraceId();
    json::Json body = json::Json::object();
    body["bookCode"] = bookCode;
    body["pageNum"] = page;
    body["readTime"] = time;
    body["traceId"] = traceId;
    body["createTime"] = TimeTools::GetCurrentUTCTime();
    AddSeat(body);
    const auto text = co_await AwaitPost(json::DumpCompact(body), std::string(URLConstants::CloseBook));
    if (!text) co_return;
    const std::string code = CodeOf(*text);
    if (code == "200") co_return;
    PicBookDebug::LogError("book-closed report refused (code ", code, ", ", text->size(), " bytes): book ", bookCode,
                           ", page ", page, ", ", time, " s, trace ", traceId);
}

Task<std::optional<std::string>> NetWorkMgr::ReadOverReport(std::string bookCode) {
    std::int64_t seconds = 0;
    if (const auto timed = OwnMadeReadSeconds(bookCode)) {
        seconds = *timed;
    } else {
        // A deadline on the real-time clock: a wait begun at 100 s with the default of 15 gives up
        // at 115 s.
        const double giveUp = Time::realtimeSinceStartup() + Runtime::Require().settings().GetDouble(
                                                                 "host_read_time_wait_seconds", kDefaultHostReadTimeWait);
        const auto arrived = [giveUp] { return TimeTools::ReadTimeIsGet() || Time::realtimeSinceStartup() >= giveUp; };
        co_await WaitUntil(arrived);
        // The wait ends on either condition, so the flag itself tells an arrived time from an
        // expired wait.
        if (!TimeTools::ReadTimeIsGet()) {
            PicBookDebug::LogError("the host reader gave no reading time for ", bookCode, ": the finished book is not reported");
            co_return std::nullopt;
        }
        seconds = TimeTools::ReadTime();
        // Used up here, so the next finished book waits for its own time instead of taking this
        // one.
        TimeTools::ReadTimeIsGet() = false;
    }
    json::Json body = json::Json::object();
    body["userId"] = UserMgr::Instance().UserID();
    body["bookCode"] = bookCode;
    body["readTime"] = CommonSystemTool::ChangeSecToMin(seconds);
    body["createTime"] = TimeTools::GetCurrentUTCTime();
    body["traceId"] = TraceId();
    AddSeat(body);
    co_return co_await AwaitPost(json::DumpCompact(body), std::string(URLConstants::ReadOverReportV4));
}

}  // namespace folimo
