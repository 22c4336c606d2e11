#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ui/toast/NetWorkTipUI.h"
#include "net/api/URLConstants.h"
#include "platform/json/Entity.h"
#include "platform/tasks/Task.h"

namespace folimo {

class HttpOperation;
struct HttpRequest;

// The app's one client of its REST server. It adds the common headers, waits for
// the answer frame by frame and hands the body text to the callback; no network,
// failed transfers and an expired session are handled here and never reach it.
class NetWorkMgr : public NetworkTipSource {
public:
    using Callback = std::function<void(const std::string&)>;
    using HeaderDic = std::vector<std::pair<std::string, std::string>>;

    // The last request sent, for the network tip's retry. The host is not kept.
    struct NetworkData {
        std::string type;  // "Get" or "Post"
        std::string url;
        Callback callback;
        std::string data;
        std::string error;  // language key of the last failure
    };

    static constexpr int TIME_OUT = 45;

    static NetWorkMgr& Instance();
    // True while the network tip or another guarded dialog shows.
    static bool showingNetworkTip();
    // The trace id of the last reading-start report; 0 before one answered.
    static std::int64_t TraceId();

    // Awaitable; completes once the answer is handled, or at once when offline.
    Task<> SendDataByGet(std::string urlPath, Callback callBack, std::string Authorization, std::string urlHost);
    // No time-out of its own: a slow answer is never cut, only a stalled transfer ends.
    Task<> SendDataByPost(std::string data, std::string urlPath, Callback callback, std::string Authorization,
                          std::string urlHost);

    const HeaderDic& InitRequestHead();
    // Authorization goes only to the REST host.
    void SetWebRequestHeader(HttpRequest& request, const std::string& Authorization);
    bool JudgeNetWork();
    void UnusualCallback(const std::string& url, const HttpOperation& request, std::string_view method,
                         const Callback& callback);
    void TokenOutTime(const std::string& url);
    void ShowNetWorkTip();
    void ReQuest() override;
    std::string LastErrorKey() const override;
    void SetNetWorkData(std::string type, std::string url, Callback callback, std::string data, std::string error);

    // Named server operations: each builds its path from the session and sends the session
    // token (all but the ops configuration). Those with an entity result give the answer's
    // `data` read as T on code 200, and none otherwise or when no answer came (the tip showed).
    void GetOpsConfiguration();
    void GetAppKey(Callback callback);
    void GetAppUpdateInfo(Callback callback);
    void GetReadedBooks(Callback callback);
    // Completes once the answer was handled, or once none can reach the callback (offline, a
    // failed transfer, an expired session), so the caller can tell a failed fetch from a slow one.
    Task<> GetReadBookCount(const std::string& userId, Callback callback);
    void GetNewLoginReward(Callback callback);
    template <class T>
    Task<std::optional<T>> UserRight(std::int64_t userId, bool needReadRewards);
    // The callback gets the result too, once an answer came.
    template <class T>
    Task<std::optional<T>> RewardConfig(std::function<void(const std::optional<T>&)> callback);
    // Replaces the catalogue's after-reading recommendations and queues their covers.
    void GetRecommendBooks(const std::string& bookCode);
    // The book-closed report; its answer is only logged.
    Task<> ExitReadingReport(std::string bookCode, int page, int time);
    // The book-finished report. A Mirel book's time comes from the host reader; without it
    // within the setting "host_read_time_wait_seconds" nothing is sent.
    template <class T>
    Task<std::optional<T>> SetRecordV2(std::string bookCode);
    // The phone-number form: verify, then the survey record and the retained-lead record.
    void SendPhoneNumberToZoho(const std::string& phone, const std::string& countryCode);
    // Seconds since local midnight.
    static std::int64_t GetTimeStamp();

    HeaderDic headerDic;
    NetworkData networkData;

    // The answer text of one request with the session token, or none when none reached the caller.
    Task<std::optional<std::string>> AwaitGet(std::string urlPath);
    Task<std::optional<std::string>> AwaitPost(std::string data, std::string urlPath);
    // The `data` of an answer whose code is 200; logs the code and the answer's length.
    static std::optional<json::Json> EnvelopeData(const std::optional<std::string>& text, std::string_view what);
    template <class T>
    static std::optional<T> DataAs(const std::optional<json::Json>& data);
    // Only a seated child's reports carry the seat: adds "seatId" when there is one.
    static void AddSeat(json::Json& body);

private:
    Task<> Send(HttpRequest request, std::string urlPath, Callback callback);
    // An expiry answer: ends the session only when it was sent with the session's token.
    void Expired(const std::string& url, const HttpOperation& answer);
    static std::string UserRightPath(std::int64_t userId, bool needReadRewards);
    Task<std::optional<std::string>> ReadOverReport(std::string bookCode);
    static void OnPhoneVerified(const std::string& text, const std::string& phone, const std::string& countryCode);
    static void OnSurveyAnswer(const std::string& text);

    // An expiry is being handled until the session's token changes (the guest login).
    bool expiryPending_ = false;
    std::string expiredToken_;
};

template <class T>
std::optional<T> NetWorkMgr::DataAs(const std::optional<json::Json>& data) {
    if (!data) return std::nullopt;
    T out{};
    std::string why;
    if (json::ReadValue(*data, out, why)) return out;
    json::LogReadFailure(why);
    return std::nullopt;
}

template <class T>
Task<std::optional<T>> NetWorkMgr::UserRight(std::int64_t userId, bool needReadRewards) {
    const auto text = co_await AwaitGet(UserRightPath(userId, needReadRewards));
    co_return DataAs<T>(EnvelopeData(text, "reward rights"));
}

template <class T>
Task<std::optional<T>> NetWorkMgr::RewardConfig(std::function<void(const std::optional<T>&)> callback) {
    const auto text = co_await AwaitGet(std::string(URLConstants::RewardConfig));
    if (!text) co_return std::nullopt;
    auto config = DataAs<T>(EnvelopeData(text, "reward configuration"));
    if (callback) callback(config);
    co_return config;
}

template <class T>
Task<std::optional<T>> NetWorkMgr::SetRecordV2(std::string bookCode) {
    const auto text = co_await ReadOverReport(std::move(bookCode));
    co_return DataAs<T>(EnvelopeData(text, "finished book"));
}

}  // namespace folimo
