#pragma once

#include <deque>
#include <string>

#include "platform/runtime/Component.h"
#include "reading/bridge/IAndroidiOSCall.h"
#include "reading/bridge/IosCallEventData.h"
#include "reading/bridge/IosCallEventProcessor.h"

namespace folimo {

// The bridge on iOS: requests go to the host as an id and a map of texts; its numbered
// messages are queued and handled one per frame, oldest first.
class iOSResponse : public Component, public IAndroidiOSCall {
public:
    // The component, or null before it is created.
    static iOSResponse* Instance();
    // The host's entry for every message; dropped when the json is not an object of texts or
    // no component is there to queue it.
    static void IosCallApp(int functionCode, const std::string& json, const std::string& extra);

    bool SDKIsInit() const override { return iOSSDKInit; }
    void InitSDK(const std::string& appKey, const std::string& appSecret) override;
    void CheckIsDownloaded(const std::string& bookName, const std::string& bookCode) override;
    void StartReader(const std::string& bookName, const std::string& bookCode, const std::string& readType,
                     int page) override;
    void DownLoadBook(const std::string& bookName, const std::string& bookCode, const std::string& readType) override;
    void Decompress(const std::string& bookName, const std::string& bookCode) override;
    void GetDeviceMemorey() override;
    std::string GetDeviceUID() override { return ""; }
    void DeleteBook(const std::string& bookCode, const std::string& bookName) override;
    void AmpAb() override {}
    void GetExperimentVariant() override {}
    void ShareCall(const std::string& shareText, const std::string& imagePath) override;
    void ShareCallUrl(const std::string& shareText, const std::string& imagePath) override;

    bool iOSSDKInit = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A request with the reader key and those of the book's values that are given; it holds
    // the secret, so it is never logged.
    static void Request(int id, const std::string& bookCode, const std::string& bookName, const std::string& readType,
                        int page = 0);

    std::deque<IosCallEventData> _iOSEventQueue;
    IosCallEventProcessor _eventProcessor;
};

}  // namespace folimo
