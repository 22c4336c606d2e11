/*
 * Carries calls of the app to the iOS host and brings the host's messages back. Outgoing calls
 * become an id with a map of texts, mostly built by Request. Incoming messages enter through the
 * static IosCallApp, which checks and queues them; Update later takes them from the queue and
 * gives them to the event processor. The two sides meet in IosStatics, which Awake fills and
 * OnDestroy clears, so messages are accepted only between those two calls.
 */
#include "reading/bridge/iOSResponse.h"

#include <functional>
#include <utility>

#include "framework/log/PicBookDebug.h"
#include "framework/storage/CommonConstance.h"
#include "net/session/UserMgr.h"
#include "platform/host/HostService.h"
#include "platform/json/Json.h"
#include "platform/runtime/Runtime.h"
#include "reading/bridge/iOSResponseCodeConstans.h"
#include "reading/controller/BrenvikBook.h"

namespace folimo {

namespace {
using Codes = iOSResponseCodeConstans;

// The host is given a plain static function, so the live component has to be reachable from here.
// enQueueEvent captures that component's this pointer and must not outlive it.
struct IosStatics {
    iOSResponse* instance = nullptr;
    std::function<void(IosCallEventData)> enQueueEvent;  // _enQueueEvent
};

IosStatics& Statics() { return RuntimeStatic<IosStatics>::Get(); }

HostService& Host() { return Runtime::Require().Service<HostService>(); }

const std::string kFormalRead(CommonConstance::FormalRead);
}  // namespace

iOSResponse* iOSResponse::Instance() { return Statics().instance; }

void iOSResponse::IosCallApp(int functionCode, const std::string& json, const std::string&) {
    const auto parsed = json::ParseJson(json);
    IosCallEventData data{functionCode, {}};
    bool texts = parsed && parsed->is_object();
    if (texts)
        for (const auto& [key, value] : parsed->items()) {
            // One value that is not text drops the whole message: {"code": "200", "progress": 5}
            // never reaches a handler, which lets handlers treat all values as strings.
            if (!value.is_string()) {
                texts = false;
                break;
            }
            data.tempCallData[key] = value.get<std::string>();
        }
    if (!texts) {
        PicBookDebug::LogError("host message ", functionCode, " dropped: not an object of texts");
        return;
    }
    const auto& enqueue = Statics().enQueueEvent;
    // The function is empty before Awake and after OnDestroy, and calling an empty std::function
    // would throw.
    if (!enqueue) {
        PicBookDebug::LogWarning("host message ", functionCode, " dropped: no bridge yet");
        return;
    }
    enqueue(std::move(data));
}

void iOSResponse::Awake() {
    auto& statics = Statics();
    statics.instance = this;
    statics.enQueueEvent = [this](IosCallEventData data) { _iOSEventQueue.push_back(std::move(data)); };
    // Connecting comes last, so a message that arrives during the connection already finds the
    // queue function in place.
    iOSSDKInit = Host().ConnectIos(&iOSResponse::IosCallApp);
}

void iOSResponse::OnDestroy() {
    auto& statics = Statics();
    // If a newer component has taken over in its own Awake, the connection and the statics belong
    // to it and must be left alone.
    if (statics.instance != this) return;
    Host().DisconnectIos();
    statics.instance = nullptr;
    statics.enQueueEvent = nullptr;
}

void iOSResponse::Update() {
    if (_iOSEventQueue.empty()) return;
    // The message is moved out and removed before it is handled, so a handler that causes new
    // messages to be queued cannot disturb the one in use.
    const IosCallEventData data = std::move(_iOSEventQueue.front());
    _iOSEventQueue.pop_front();
    if (!_eventProcessor.Handle(data)) PicBookDebug::LogWarning("host message ", data.functionCode, " dropped: no handler");
}

void iOSResponse::Request(int id, const std::string& bookCode, const std::string& bookName, const std::string& readType,
                          int page) {
    const BrenvikBook* controller = BrenvikBook::Instance();
    // The key pair goes with each request built here, as empty texts when there is no controller;
    // the optional values below are left out when empty.
    HostService::IosRequest request{{"appKey", controller ? controller->AppKey : ""},
                                    {"appSecret", controller ? controller->AppSecret : ""}};
    const auto add = [&request](const char* key, const std::string& value) {
        if (!value.empty()) request[key] = value;
    };
    add("bookCode", bookCode);
    add("bookName", bookName);
    add("readType", readType);
    // Page 0 is left out of the request, while page 12 is sent as the text "12".
    if (page != 0) request["page"] = std::to_string(page);
    Host().SendIosRequest(id, request);
}

// Nothing is sent here and the arguments are unused, because Request reads the key pair from the
// controller each time.
void iOSResponse::InitSDK(const std::string&, const std::string&) {
    if (!iOSSDKInit) PicBookDebug::Log("the iOS host is not connected: its reader cannot start");
}

void iOSResponse::CheckIsDownloaded(const std::string& bookName, const std::string& bookCode) {
    Request(Codes::kAppCommandTypeIsDownLoad_10005, bookCode, bookName, kFormalRead);
}

void iOSResponse::StartReader(const std::string& bookName, const std::string& bookCode, const std::string& readType,
                              int page) {
    Request(Codes::kAppCommandTypeRead_10002, bookCode, bookName, readType, page);
}

// The caller's read type is ignored: downloads go out with kFormalRead.
void iOSResponse::DownLoadBook(const std::string& bookName, const std::string& bookCode, const std::string&) {
    Request(Codes::kAppCommandTypeDownload_10001, bookCode, bookName, kFormalRead);
}

void iOSResponse::Decompress(const std::string& bookName, const std::string& bookCode) {
    Request(Codes::kAppCommandTypeDecompressFile_10016, bookCode, bookName, kFormalRead);
}

// The answer returns under the same id and reaches the controller through OnDeviceSize as total
// and surplus.
void iOSResponse::GetDeviceMemorey() { Request(Codes::kAppCommandTypeDivceSize_10008, "", "", kFormalRead); }

void iOSResponse::DeleteBook(const std::string& bookCode, const std::string& bookName) {
    Request(Codes::kAppCommandTypeDelete_10006, bookCode, bookName, kFormalRead);
}

void iOSResponse::ShareCall(const std::string&, const std::string& imagePath) {
    // Sharing bypasses Request, so this message carries the user id but no reader key. The share
    // text is not passed on; content is sent empty.
    Host().SendIosRequest(Codes::kAppCommandTypeSystemShare_1020,
                          {{"userID", UserMgr::Instance().UserID()}, {"content", ""}, {"imagePath", imagePath}});
}

void iOSResponse::ShareCallUrl(const std::string& shareText, const std::string& imagePath) {
    Host().SendIosRequest(Codes::kAppCommandTypeSystemShare_1020,
                          {{"userID", UserMgr::Instance().UserID()}, {"content", shareText}, {"imagePath", imagePath}});
}

}  // namespace folimo
