/*
 * Connects the push client to the server and to the home screen. FirebaseInit starts the client's
 * dependency check, and the first success attaches two handlers. One passes registration tokens on
 * to be posted with the user's id; the other opens a destination for a notification the user
 * tapped. The attached_ flag links the attaching with the clean-up in OnDestroy.
 */
#include "shell/push/PushService.h"

#include "framework/log/PicBookDebug.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/free/FreeUI.h"
#include "home/main/MainUI.h"
#include "net/api/URLConstants.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/json/Entity.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(PushService);

namespace {
struct InstanceCell {
    PushService* instance = nullptr;
};

PushClient& Client() { return Runtime::Require().Service<PushClient>(); }

// The answer by its code only: the body may echo what was sent.
void LogTokenAnswer(const std::string& text) {
    // Empty text is not parsed; it is logged as "none", like an answer that does not parse.
    const auto envelope = text.empty() ? std::nullopt : json::ParseAs<BaseServerResponse>(text);
    PicBookDebug::Log("push token report answered: code ", envelope ? std::to_string(envelope->code) : "none");
}
}  // namespace

PushService* PushService::Instance() { return RuntimeStatic<InstanceCell>::Get().instance; }

void PushService::Awake() {
    RuntimeStatic<InstanceCell>::Get().instance = this;
    Register();
}

void PushService::OnDestroy() {
    // A service that never attached leaves the client's handlers alone.
    if (attached_) Client().SetHandlers(nullptr, nullptr);
    Unregister();
    auto& cell = RuntimeStatic<InstanceCell>::Get();
    // Cleared only if it is still this one, so an instance that woke later stays reachable.
    if (cell.instance == this) cell.instance = nullptr;
}

Task<> PushService::FirebaseInit() {
    // The answer may arrive after this service is gone, and the callback captures this, so it is
    // bound to the service's life.
    Client().CheckAndFixDependencies(BindToLife(
        Liveness(), [this](const std::optional<std::string>& failure) { OnDependenciesChecked(failure); },
        "push dependency check"));
    // Waits a fixed time instead of for the check, so a client that never answers cannot hold up
    // the caller.
    co_await Delay(StartWaitSeconds, destroyCancellationToken());
}

void PushService::OnDependenciesChecked(const std::optional<std::string>& failure) {
    // attached_ stays false here, so a later FirebaseInit can still attach the handlers.
    if (failure) {
        PicBookDebug::LogError("push messaging is not available: ", *failure);
        return;
    }
    // Every home-data load starts the client again; handlers attached each time would
    // report each token and route each message once per load.
    if (attached_) return;
    attached_ = true;
    // Unset in OnDestroy, so the client never calls into a freed service.
    Client().SetHandlers([this](const std::string& token) { OnTokenReceived(token); },
                         [this](const PushClient::Message& message) { OnMessageReceived(message); });
}

void PushService::OnTokenReceived(const std::string& token) {
    if (token.empty()) {
        PicBookDebug::LogError("push token notification without a token");
        return;
    }
    SenPushToken(token);
}

void PushService::SenPushToken(const std::string& token) {
    json::Json body = json::Json::object();
    body["fcmToken"] = token;
    // Read at the moment of sending, so the report carries whichever user id is current then.
    body["userId"] = UserMgr::Instance().UserID();
    NetWorkMgr::Instance()
        .SendDataByPost(json::DumpCompact(body), std::string(URLConstants::PushTokenPost),
                        BindToLife(Liveness(), LogTokenAnswer, "push token report"), UserMgr::Instance().Token(), "")
        .Forget();
}

// Only the values choose a destination; the keys are ignored. A message with two known values
// triggers both, in the data's order.
void PushService::OnMessageReceived(const PushClient::Message& message) {
    for (const auto& [key, value] : message.data) {
        MainUI* home = MainUI::Instance();
        // Looked up again for each pair, as an earlier action may have changed the home screen.
        // Messages that were not opened do nothing.
        if (!home || !message.opened) continue;
        if (value == SignUIName) {
            home->SignBtnClickEvent();
        } else if (value == FreeBook) {
            // The free-books screen may be absent even when the home screen exists.
            if (FreeUI* free = home->freeUi.get()) free->FreeNowBtnClick();
        } else if (value == RankingList) {
            ClassExtent::openUI(this, UILayoutConstants::RankUIPath, UILayoutConstants::RankUIName);
        }
    }
}

}  // namespace folimo
