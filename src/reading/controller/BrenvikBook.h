#pragma once

#include <string>

#include "framework/core/BookControllerInfo.h"
#include "platform/runtime/Component.h"

namespace folimo {

class IAndroidiOSCall;

// The book controller, a component of the app's scene. It also keeps the
// settings of the ops configuration that other screens read.
class BrenvikBook : public Component, public BookControllerInfo {
public:
    // The controller of the scene, or null before it is created.
    static BrenvikBook* Instance();

    // The host's device id, asked only while none is known; "" while the host gives none.
    std::string GetDeviceUID() override;

    // The host bridge the host calls go to; null drops them with a log line. Not owned: the
    // bridge outlives the controller or is reset before it goes.
    void SetSdkLogicImplement(IAndroidiOSCall* bridge) { _sdkLogicImplement = bridge; }
    void AmpAB();
    void GetExperimentVariant();
    // The host's answer to GetExperimentVariant.
    void SDKCallExperimentVariant(const std::string& value);
    // Keeps the reader key for the host's reader; never logged.
    void InitSDK(std::string appKey, std::string appSecret);
    // The host reader's key from the server, for the host call that starts the reader.
    std::string AppKey;
    std::string AppSecret;

    int checkinPopupConfig = 1;
    int parentLockConfig = 1;
    std::string countryCodeString = "US";
    int registRewardsConfig = 0;

    int ParentLockConfig() const override { return parentLockConfig; }

protected:
    void Awake() override;
    // The readiness waiters are polled once a frame.
    void Update() override;
    void OnDestroy() override;

private:
    IAndroidiOSCall* _sdkLogicImplement = nullptr;
    std::string _deviceUid;
};

}  // namespace folimo
