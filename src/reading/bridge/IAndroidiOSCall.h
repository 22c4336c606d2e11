#pragma once

#include <string>

namespace folimo {

// The bridge to the native host, as the book controller calls it. Calls are made on the
// main thread; answers come back later through the controller's answer operations.
class IAndroidiOSCall {
public:
    virtual ~IAndroidiOSCall() = default;

    // The reader host has been initialised.
    virtual bool SDKIsInit() const = 0;
    // Hands the host its reader key; the secret stays in memory and is never logged.
    virtual void InitSDK(const std::string& appKey, const std::string& appSecret) = 0;
    virtual void CheckIsDownloaded(const std::string& bookName, const std::string& bookCode) = 0;
    virtual void StartReader(const std::string& bookName, const std::string& bookCode, const std::string& readType,
                             int page) = 0;
    virtual void DownLoadBook(const std::string& bookName, const std::string& bookCode,
                              const std::string& readType) = 0;
    // Unpacks the Mirel archive of the book the host finds by its code.
    virtual void Decompress(const std::string& bookName, const std::string& bookCode) = 0;
    // The storage sizes; the answer comes back through SDKCallGetMemory.
    virtual void GetDeviceMemorey() = 0;
    virtual std::string GetDeviceUID() = 0;
    virtual void DeleteBook(const std::string& bookCode, const std::string& bookName) = 0;
    // Starts the host's experiment client for the current user.
    virtual void AmpAb() = 0;
    // Asks the host for the experiment variant; the answer comes back by callback.
    virtual void GetExperimentVariant() = 0;
    virtual void ShareCall(const std::string& shareText, const std::string& imagePath) = 0;
    virtual void ShareCallUrl(const std::string& shareText, const std::string& imagePath) = 0;
};

}  // namespace folimo
