#pragma once

#include <optional>
#include <string>

#include "platform/host/HostService.h"
#include "platform/runtime/Component.h"
#include "reading/bridge/IAndroidiOSCall.h"

namespace folimo {

// The bridge on Android: calls the host's bridge object by method name and takes its named
// callbacks on the scene object "register" names (the setting host_receiver_object).
class AndroidResponse : public Component, public IAndroidiOSCall, public HostReceiver {
public:
    // The component, or null before it is created.
    static AndroidResponse* Instance();

    bool SDKIsInit() const override { return _androidSDKIsInit; }
    void InitSDK(const std::string& appKey, const std::string& appSecret) override;
    void CheckIsDownloaded(const std::string& bookName, const std::string& bookCode) override;
    void StartReader(const std::string& bookName, const std::string& bookCode, const std::string& readType,
                     int page) override;
    void DownLoadBook(const std::string& bookName, const std::string& bookCode, const std::string& readType) override;
    void Decompress(const std::string& bookName, const std::string& bookCode) override;
    void GetDeviceMemorey() override;
    std::string GetDeviceUID() override;
    void DeleteBook(const std::string& bookCode, const std::string& bookName) override;
    void AmpAb() override;
    void GetExperimentVariant() override;
    void ShareCall(const std::string& shareText, const std::string& imagePath) override;
    void ShareCallUrl(const std::string& shareText, const std::string& imagePath) override;

    // Dispatched by exact name; unknown names are dropped with a log line.
    void OnHostCallback(const std::string& method, const std::optional<std::string>& argument) override;

    // The callbacks that carry behaviour.
    void startReaderEnd(const std::string& report);
    void decompressionBookStart();
    void decompressionBookEnd(const std::string& result);
    void readRecorderCallback(const std::string& record);
    void ReadEnd(const std::string& bookCode);
    void CompleteRead(const std::string& seconds);
    void QuitEvent(const std::string& seconds);
    void BackEvent();
    void ContinueEvent();
    void PlayEvent();
    void PauseEvent();
    void ManuallyEvent();
    void AutomaticallyEvent();
    void DownloadError();
    void ErrorData(const std::string& error);
    void shareCallback(const std::string& info);
    void onExperimentVariant(const std::string& variant);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _androidSDKIsInit = false;
};

}  // namespace folimo
