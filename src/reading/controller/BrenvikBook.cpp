#include "reading/controller/BrenvikBook.h"

#include "framework/log/PicBookDebug.h"
#include "net/startup/RequestUtil.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Provider.h"
#include "platform/runtime/Runtime.h"
#include "reading/bridge/IAndroidiOSCall.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(BrenvikBook);
FOLIMO_PROVIDE(BookControllerInfo, []() -> BookControllerInfo* { return BrenvikBook::Instance(); });

namespace {
struct InstanceCell {
    BrenvikBook* instance = nullptr;
};
}  // namespace

BrenvikBook* BrenvikBook::Instance() { return RuntimeStatic<InstanceCell>::Get().instance; }

void BrenvikBook::Awake() { RuntimeStatic<InstanceCell>::Get().instance = this; }

void BrenvikBook::Update() { RequestUtil::Instance().Update(); }

void BrenvikBook::InitSDK(std::string appKey, std::string appSecret) {
    AppKey = std::move(appKey);
    AppSecret = std::move(appSecret);
}

void BrenvikBook::OnDestroy() {
    auto& cell = RuntimeStatic<InstanceCell>::Get();
    if (cell.instance == this) cell.instance = nullptr;
}

// The host bridge answers with its id once it exists; until then there is none.
std::string BrenvikBook::GetDeviceUID() { return _deviceUid; }

void BrenvikBook::AmpAB() {
    if (_sdkLogicImplement)
        _sdkLogicImplement->AmpAb();
    else
        PicBookDebug::LogWarning("no host bridge: AmpAb dropped");
}

void BrenvikBook::GetExperimentVariant() {
    if (_sdkLogicImplement)
        _sdkLogicImplement->GetExperimentVariant();
    else
        PicBookDebug::LogWarning("no host bridge: GetExperimentVariant dropped");
}

void BrenvikBook::SDKCallExperimentVariant(const std::string& value) {
    if (auto* analytics = AmplitudeUtil::Instance()) analytics->SetABTestValue(value);
}

}  // namespace folimo
