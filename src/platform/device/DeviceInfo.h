#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/device/NetworkReachability.h"
#include "platform/device/SystemLanguage.h"
#include "platform/runtime/Runtime.h"

namespace folimo {

// What the platform tells about the device. Tests install one made of chosen values, or
// change the reachability and language of the default one.
class DeviceInfo : public RuntimeService {
public:
    struct Values {
        std::string deviceModel;
        std::string deviceName;
        std::string operatingSystem;
        std::string deviceUniqueIdentifier;
        NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
        SystemLanguage systemLanguage = SystemLanguage::Unknown;
    };

    explicit DeviceInfo(Values values);

    // This machine: the settings "device_model", "device_name", "network_reachability" (0, 1
    // or 2; default 2) and "system_language" (a locale name) when given, else what Linux
    // reports; the identifier is the install id of the data folder.
    static std::unique_ptr<DeviceInfo> CreateDefault(Runtime& runtime);

    const std::string& deviceModel() const { return values_.deviceModel; }
    const std::string& deviceName() const { return values_.deviceName; }
    // "Linux <kernel release> / <distribution name>".
    const std::string& operatingSystem() const { return values_.operatingSystem; }
    const std::string& deviceUniqueIdentifier() const { return values_.deviceUniqueIdentifier; }
    NetworkReachability internetReachability() const { return reachability_.load(); }
    SystemLanguage systemLanguage() const { return language_.load(); }

    void SetInternetReachability(NetworkReachability reachability) { reachability_.store(reachability); }
    void SetSystemLanguage(SystemLanguage language) { language_.store(language); }

private:
    Values values_;
    // Read by the request layer's threads while a test may change them.
    std::atomic<NetworkReachability> reachability_;
    std::atomic<SystemLanguage> language_;
};

}  // namespace folimo
