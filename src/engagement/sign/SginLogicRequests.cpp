/*
 * Sends the check-in requests and turns their replies into typed data for the callers. Post adds
 * the token and sends the body; most replies then go through SuccessData, which checks the
 * envelope, and Read, which converts its data. A callback runs only when both succeed, so callers
 * get no signal of a failure. Months of history are also kept in dictHistory, which GetSignHistory
 * consults before it asks the server.
 */
#include <utility>

#include "engagement/sign/SginLogic.h"
#include "framework/log/PicBookDebug.h"
#include "framework/storage/CommonConstance.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/api/URLConstants.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"

namespace folimo {

namespace {
json::Json UserBody() { return json::Json{{"userId", UserMgr::Instance().UserID()}}; }

// The entity read from a reply's data, or none (logged) when the data has another shape.
template <class T>
std::optional<T> Read(const json::Json& data, std::string_view what) {
    T out;
    if (FromJson(data, out)) return out;
    PicBookDebug::LogError(what, ": the answer's data has another shape");
    return std::nullopt;
}
}  // namespace

// The month is not padded, so March 2024 becomes "2024-3". Reading and writing the cache both go
// through this function and therefore agree on the form.
std::string SginLogic::HistoryKey(int year, int month) { return std::to_string(year) + "-" + std::to_string(month); }

std::optional<json::Json> SginLogic::SuccessData(const std::string& text, std::string_view what) {
    // An empty reply ends here without a log line, unlike the two cases below.
    if (text.empty()) return std::nullopt;
    const auto envelope = json::ParseAs<BaseServerResponse>(text);
    if (!envelope || envelope->code != ErrorCodeConstants::Success) {
        PicBookDebug::Log(what, ": no success answer");
        return std::nullopt;
    }
    if (envelope->data.is_null()) {
        PicBookDebug::Log(what, ": the answer has no data");
        return std::nullopt;
    }
    return envelope->data;
}

// The module lives as long as the run, so answers may always come back to it.
void SginLogic::Post(const json::Json& body, std::string_view path, std::function<void(const std::string&)> answered) {
    NetWorkMgr::Instance()
        .SendDataByPost(json::DumpCompact(body), std::string(path), std::move(answered), UserMgr::Instance().Token(), "")
        .Forget();
}

void SginLogic::PostSignPageData(std::function<void(const SignData&)> callback) {
    Post(UserBody(), URLConstants::SginPageDataApi, [callback = std::move(callback)](const std::string& text) {
        const auto data = SuccessData(text, "check-in calendar");
        const auto sign = data ? Read<SignData>(*data, "check-in calendar") : std::nullopt;
        if (sign && callback) callback(*sign);
    });
}

// Checks the envelope itself and does not use SuccessData, because a refused claim must also show
// the user a toast. An empty reply shows none.
void SginLogic::PostSginPageSgin(std::function<void(const std::string&)> callback) {
    Post(UserBody(), URLConstants::SginPageSginApi, [callback = std::move(callback)](const std::string& text) {
        if (text.empty()) return;
        const auto envelope = json::ParseAs<BaseServerResponse>(text);
        if (!envelope || envelope->code != ErrorCodeConstants::Success) {
            PicBookDebug::Log("check-in claim: refused");
            CommonToastTool::ShowCommToastByKey(std::string(ToastConstants::CheckInError));
            return;
        }
        if (envelope->data.is_null()) {
            PicBookDebug::Log("check-in claim: the answer has no data");
            return;
        }
        // A JSON string is passed on without its quotes; data of another kind goes out as compact
        // JSON text, so the callback has to cope with both.
        if (callback) callback(envelope->data.is_string() ? envelope->data.get<std::string>() : json::DumpCompact(envelope->data));
    });
}

void SginLogic::PostSignItemTipsData(std::int64_t rewardsId, std::function<void(const GiftData&)> callback) {
    const json::Json body{{"rewardsId", rewardsId}};
    Post(body, URLConstants::TipsDataApi, [callback = std::move(callback)](const std::string& text) {
        const auto data = SuccessData(text, "check-in tip");
        const auto gift = data ? Read<GiftData>(*data, "check-in tip") : std::nullopt;
        if (gift && callback) callback(*gift);
    });
}

void SginLogic::PostSignPageHistoryData(int month, int year, std::function<void(const SignHistoryData&)> callback) {
    const json::Json body{{"year", year}, {"month", month}};
    // The month and year asked for are captured, so the entry is filed under the request's key and
    // not under the month the reply names.
    Post(body, URLConstants::SignHistory, [this, month, year, callback = std::move(callback)](const std::string& text) {
        const auto data = SuccessData(text, "check-in history");
        const auto history = data ? Read<SignHistoryData>(*data, "check-in history") : std::nullopt;
        if (!history) return;
        // Saved before the callback, so a GetSignHistory call made inside it is already served
        // from the cache. A repeated request for the month replaces the entry.
        dictHistory[HistoryKey(year, month)] = *history;
        if (callback) callback(*history);
    });
}

void SginLogic::GetSignHistory(int month, int year, std::function<void(const SignHistoryData&)> callback) {
    if (const auto it = dictHistory.find(HistoryKey(year, month)); it != dictHistory.end()) {
        // On a hit the callback runs before this method returns, while on a miss it runs when the
        // reply arrives. It is given a reference to the cached entry itself, which
        // ClearSignHistory destroys.
        if (callback) callback(it->second);
        return;
    }
    PostSignPageHistoryData(month, year, std::move(callback));
}

// After this the next GetSignHistory for a month asks the server again, which is the way to drop
// months that have gone stale.
void SginLogic::ClearSignHistory() { dictHistory.clear(); }

}  // namespace folimo
