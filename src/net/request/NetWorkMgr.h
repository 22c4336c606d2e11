#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tasks/Task.h"

namespace folimo {

class HttpOperation;
struct HttpRequest;

// The app's one client of its REST server. It adds the common headers, waits for
// the answer frame by frame and hands the body text to the callback; no network,
// failed transfers and an expired session are handled here and never reach it.
class NetWorkMgr {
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
    static bool& showingNetworkTip();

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
    void ReQuest();
    void SetNetWorkData(std::string type, std::string url, Callback callback, std::string data, std::string error);

    // Named server operations: each builds its path from the session and hands the answer text on.
    void GetReadedBooks(Callback callback);
    void GetNewLoginReward(Callback callback);
    void GetAppUpdateInfo(Callback callback);

    HeaderDic headerDic;
    NetworkData networkData;

private:
    Task<> Send(HttpRequest request, std::string urlPath, Callback callback);
    // An expiry answer: ends the session only when it was sent with the session's token.
    void Expired(const std::string& url, const HttpOperation& answer);
    // An expiry is being handled until the session's token changes (the guest login).
    bool expiryPending_ = false;
    std::string expiredToken_;
};

}  // namespace folimo
