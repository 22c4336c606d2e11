/*
 * Ties the book controller to the life of its component: Awake publishes the instance and
 * OnDestroy withdraws it, so Instance() is null outside that span. Update runs the work of each
 * frame, including actions that other threads left in funcQueue through RunFuncInMainThread.
 */
#include "reading/controller/BrenvikBook.h"

#include <utility>

#include "framework/event/BaseEventParams.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "net/startup/RequestUtil.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BrenvikBook);
// The lambda asks Instance() when it is called, so it follows the current controller and can
// return null.
FOLIMO_PROVIDE(BookControllerInfo, []() -> BookControllerInfo* { return BrenvikBook::Instance(); });

namespace {
struct ControllerStatics {
    BrenvikBook* instance = nullptr;
    bool canUseBVDownload = true;
};
}  // namespace

BrenvikBook* BrenvikBook::Instance() { return RuntimeStatic<ControllerStatics>::Get().instance; }

bool& BrenvikBook::CanUseBVDownload() { return RuntimeStatic<ControllerStatics>::Get().canUseBVDownload; }

void BrenvikBook::Awake() {
    Version = Runtime::Require().version;
    RuntimeStatic<ControllerStatics>::Get().instance = this;
    // Takes a first reading of the network when the component wakes, in place of the WIFINetWork
    // default.
    currNetType = NetWorkUtil::Instance().getNetworkStatus();
}

void BrenvikBook::OnDestroy() {
    auto& statics = RuntimeStatic<ControllerStatics>::Get();
    // A newer controller may already be published, and destroying an older one must not clear it.
    if (statics.instance == this) statics.instance = nullptr;
}

// The order matters: installers report before the actions their workers posted run, and a
// slot freed by either is filled in the same frame.
void BrenvikBook::Update() {
    DriveTransfers();
    funcQueue.Drain();
    StartQueuedJob();
    RequestUtil::Instance().Update();
}

void BrenvikBook::RunFuncInMainThread(FuncInfo::Action action, FuncInfo::Param param) {
    funcQueue.Post(FuncInfo{"", std::move(action), std::move(param)});
}

void BrenvikBook::OnApplicationPause(bool paused) {
    BrenvikEventManager::Instance().SendEventMessage(paused ? BrenvikEventName::AppInBack : BrenvikEventName::AppComeBack,
                                                     std::make_shared<BaseEventParams>());
}

}  // namespace folimo
