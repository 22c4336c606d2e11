/*
 * Carries each request from its address to one of three ends: the callback, the network tip or the
 * session reset. SendDataByGet and SendDataByPost first record the request in networkData, then
 * check the network, add the headers and pass it to Send, which waits and lets UnusualCallback
 * sort the answer. networkData is the shared state: it holds one request, the latest, along with
 * the key of its failure, and ReQuest repeats from it. Answers with code 10008 take their own path
 * through Expired and TokenOutTime, which replace the session by a guest login.
 */
#include "net/request/NetWorkMgr.h"

#include "framework/event/BrenvikEventName.h"
#include "framework/localization/LocaliZationMgr.h"
#include "framework/log/PicBookDebug.h"
#include "framework/tools/CommonSystemTool.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "framework/ui/toast/ToastConstants.h"
#include "net/api/URLConstants.h"
#include "net/login/LoginAccountLogic.h"
#include "net/request/NetWorkUtil.h"
#include "net/session/UserMgr.h"
#include "framework/core/LogicMgr.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpOperation.h"
#include "platform/json/Json.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

FOLIMO_PROVIDE(NetworkTipSource, []() -> NetworkTipSource* { return &NetWorkMgr::Instance(); });

namespace {
// The `code` of an answer as text, whether the server sent it as a number or a string.
std::string CodeText(const json::Json& body) { return json::TextOf(body, "code").value_or(""); }

// A request's address for the log: without the query and without a path segment that is
// an e-mail address, since both may name the person.
std::string LoggedPath(std::string_view url) {
    // Without a '?' find gives npos, and substr then keeps the whole address.
    url = url.substr(0, url.find('?'));
    std::string out;
    for (;;) {
        const auto slash = url.find('/');
        const std::string_view segment = url.substr(0, slash);
        // Both the plain '@' and its percent-encoded form count, so "/user/a%40b.com/info?x=1" is
        // logged as "/user/(address)/info".
        const bool address = segment.find('@') != std::string_view::npos || segment.find("%40") != std::string_view::npos;
        out += address ? std::string_view("(address)") : segment;
        if (slash == std::string_view::npos) return out;
        out += '/';
        // The slash was found inside url, so slash + 1 is at most its size; after a trailing slash
        // the rest is empty and the next round ends the loop.
        url.remove_prefix(slash + 1);
    }
}
}  // namespace

NetWorkMgr& NetWorkMgr::Instance() { return RuntimeStatic<NetWorkMgr>::Get(); }
bool NetWorkMgr::showingNetworkTip() { return NetworkTipGuard::Showing(); }
std::string NetWorkMgr::LastErrorKey() const { return networkData.error; }

void NetWorkMgr::SetNetWorkData(std::string type, std::string url, Callback callback, std::string data,
                                std::string error) {
    // The record is replaced as a whole, so the error key of an earlier request goes too: both
    // senders pass an empty one.
    networkData = NetworkData{std::move(type), std::move(url), std::move(callback), std::move(data), std::move(error)};
}

Task<> NetWorkMgr::SendDataByGet(std::string urlPath, Callback callBack, std::string Authorization,
                                 std::string urlHost) {
    // Recorded before the network check, so that a request stopped for lack of a network can still
    // be repeated by ReQuest. The path and callback are copied here because they are moved into
    // Send below.
    SetNetWorkData("Get", urlPath, callBack, "", "");
    if (!JudgeNetWork()) co_return;
    HttpRequest request = HttpRequest::Get((urlHost.empty() ? URLConstants::URL_HOST() : urlHost) + urlPath);
    request.timeoutSeconds = TIME_OUT;
    SetWebRequestHeader(request, Authorization);
    co_await Send(std::move(request), std::move(urlPath), std::move(callBack));
}

Task<> NetWorkMgr::SendDataByPost(std::string data, std::string urlPath, Callback callback, std::string Authorization,
                                  std::string urlHost) {
    // The body is recorded as well, since a repeated POST has to send it again.
    SetNetWorkData("Post", urlPath, callback, data, "");
    if (!JudgeNetWork()) co_return;
    HttpRequest request = HttpRequest::Post((urlHost.empty() ? URLConstants::URL_HOST() : urlHost) + urlPath, data);
    request.headers.Add("Content-Type", "application/json");
    SetWebRequestHeader(request, Authorization);
    co_await Send(std::move(request), std::move(urlPath), std::move(callback));
}

Task<> NetWorkMgr::Send(HttpRequest request, std::string urlPath, Callback callback) {
    // Address and method are copied out first, because the request is moved into the client and
    // both are needed after the wait.
    const std::string url = request.url;
    const std::string method(HttpMethodName(request.method));
    auto op = Runtime::Require().Service<HttpClient>().Send(std::move(request));
    co_await UntilDone(op);
    PicBookDebug::Log(method, " ", LoggedPath(urlPath), " -> ", static_cast<long long>(op->responseCode()));
    // The callback runs inside this call, before the task completes; AwaitGet and AwaitPost rely
    // on that order to find their answer already stored.
    Instance().UnusualCallback(url, *op, method, callback);
}

const NetWorkMgr::HeaderDic& NetWorkMgr::InitRequestHead() {
    // Built by the first request and reused while the list is not empty, so the time zone and eLng
    // values stay those of that moment. The appLang header is worked out for each request instead.
    if (!headerDic.empty()) return headerDic;
    const std::string etz = CommonSystemTool::TimeZoneText(Runtime::Require().wallClock().UtcOffsetSeconds());
    headerDic.emplace_back("eTz", etz);
    headerDic.emplace_back("eLng", CommonSystemTool::CheckAndSetUserLanguage());
    headerDic.emplace_back("phoneInfo", CommonSystemTool::UrlEncode(CommonSystemTool::GetHeader(etz)));
    return headerDic;
}

void NetWorkMgr::SetWebRequestHeader(HttpRequest& request, const std::string& Authorization) {
    // The session token is for the REST host alone; the other host never sees it.
    if (!Authorization.empty() && URLConstants::IsOnHost(request.url, URLConstants::URL_HOST()))
        request.headers.Add("Authorization", Authorization);
    // Languages other than English are all sent as "zh".
    request.headers.Add("appLang", LocaliZationMgr::CurrentLanguage() == LanguageTypeVorn::English ? "en" : "zh");
    for (const auto& [name, value] : InitRequestHead()) request.headers.Add(name, value);
}

bool NetWorkMgr::JudgeNetWork() {
    if (NetWorkUtil::Instance().getNetworkStatus() != NetworkStatus::None) return true;
    // The key is set before the tip is opened or messaged, so LastErrorKey already gives the new
    // failure by then.
    networkData.error = std::string(ToastConstants::NetworkUnavailable);
    ShowNetWorkTip();
    return false;
}

void NetWorkMgr::UnusualCallback(const std::string& url, const HttpOperation& request, std::string_view method,
                                 const Callback& callback) {
    const std::string body = request.text();
    // Stays an empty object when the body is no JSON object; CodeText then gives "", which matches
    // no code, and a successful answer still reaches the callback as raw text.
    json::Json parsed = json::Json::object();
    if (auto value = json::ParseJson(body); value && value->is_object())
        parsed = std::move(*value);
    else
        PicBookDebug::Log(method, " answer of ", LoggedPath(request.request().url), " is not a JSON object");
    switch (request.result()) {
        case HttpResult::Success:
        // A processing error goes on like a success: the body is checked for expiry and then
        // handed over.
        case HttpResult::DataProcessingError:
            break;
        case HttpResult::ConnectionError:
        case HttpResult::InProgress:
            networkData.error = std::string(ToastConstants::NetworkTimeOut);
            ShowNetWorkTip();
            return;
        case HttpResult::ProtocolError:
            // An error answer may still carry the expiry code in its body, and then the session is
            // reset instead of showing the tip. CodeText makes 10008 and "10008" equal.
            if (CodeText(parsed) == "10008") {
                Expired(url, request);
            } else {
                networkData.error = std::string(ToastConstants::NetworkError);
                ShowNetWorkTip();
            }
            return;
    }
    if (CodeText(parsed) == "10008") {
        Expired(url, request);
        return;
    }
    // The callback gets the text as received, not the parsed form, so each callback parses it
    // again and judges codes other than 10008 itself.
    if (callback) callback(body);
}

void NetWorkMgr::Expired(const std::string& url, const HttpOperation& answer) {
    // An answer late for a token that a new login has replaced says nothing of the new one.
    const auto sent = answer.request().headers.Find("Authorization");
    // The header holds the bare token with no scheme word before it, so it compares directly with
    // the session's token.
    if (sent && *sent != UserMgr::Instance().Token()) {
        PicBookDebug::Log("expiry of a replaced session token at ", LoggedPath(url), " ignored");
        return;
    }
    TokenOutTime(url);
}

void NetWorkMgr::TokenOutTime(const std::string& url) {
    UserMgr& user = UserMgr::Instance();
    // Answers still in flight with the old token expire too: one reset and one guest
    // login serve them all, until the session has a token again.
    if (expiryPending_ && user.Token() == expiredToken_) return;
    PicBookDebug::Log("session token expired at ", LoggedPath(url));
    expiryPending_ = true;
    expiredToken_ = user.Token();
    user.ResetUserInfo();
    if (auto* login = LogicMgr::Instance().GetLogicObjectByType<LoginAccountLogic>()) login->LoginCollect();
    UIManager* manager = UIManager::Instance();
    // With the start panel alone on the stack no quit-login dialog opens; the guest login has been
    // asked for all the same.
    if (manager && manager->uiStack.size() == 1 && manager->FindUIByUiStack(UILayoutConstants::StartPanelName)) return;
    // A dialog already on the stack is not opened a second time.
    if (manager && manager->FindUIByUiStack(UILayoutConstants::QuitLoginName)) return;
    ClassExtent::openUI(this, UILayoutConstants::QuitLoginUIPath, UILayoutConstants::QuitLoginName);
}

void NetWorkMgr::ShowNetWorkTip() {
    // The tip holds the flag itself once it shows.
    if (showingNetworkTip()) return;
    UIManager* manager = UIManager::Instance();
    // A tip that is on the stack while the guard is not showing gets a message about the change
    // instead of a second copy being opened.
    if (manager && manager->FindUIByUiStack(UILayoutConstants::NetWorkTipName)) {
        ClassExtent::sendMessage(this, BrenvikEventName::ChangeNetWorkState);
        return;
    }
    ClassExtent::openUI(this, UILayoutConstants::NetWorkTipUIPath, UILayoutConstants::NetWorkTipName);
}

void NetWorkMgr::ReQuest() {
    const NetworkData last = networkData;
    // The record keeps no token, so the session's current one is read; after a new login the
    // repeated request goes out under the new session. With nothing recorded yet the type is empty
    // and nothing is sent.
    const std::string token = UserMgr::Instance().Token();
    if (last.type == "Get")
        SendDataByGet(last.url, last.callback, token, "").Forget();
    else if (last.type == "Post")
        SendDataByPost(last.data, last.url, last.callback, token, "").Forget();
}

}  // namespace folimo
