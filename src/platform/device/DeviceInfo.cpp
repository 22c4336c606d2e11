/*
 * Describes this machine once, when the service is made. Settings win over what Linux reports for
 * the model, name, reachability and language, while the operating system and the identifier take
 * no setting. The collected values then stay fixed, except that the constructor copies
 * reachability and language into atomics, which may change later while other threads read them.
 */
#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <string_view>

#include "platform/device/InstallId.h"
#include "platform/runtime/Log.h"

namespace folimo {

namespace {
// A missing or unreadable file gives an empty string, which the caller takes as unknown.
std::string FirstLine(const char* file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::string DistributionName() {
    std::ifstream in("/etc/os-release");
    constexpr std::string_view kKey = "PRETTY_NAME=";
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(kKey)) continue;
        std::string value = line.substr(kKey.size());
        // Values in os-release may be quoted. Quotes are cut only as a matching pair, so a lone
        // quote character stays as it is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return "Linux";
}

std::string OperatingSystem() {
    utsname info{};
    // When uname fails, the text is "Linux / " and the distribution name, without a release.
    const std::string kernel = ::uname(&info) == 0 ? std::string("Linux ") + info.release : "Linux";
    return kernel + " / " + DistributionName();
}

std::string HostName() {
    char name[256] = {};
    // The array starts zeroed and its last byte is held back, so even a name cut short ends in a
    // null.
    if (::gethostname(name, sizeof name - 1) != 0 || !*name) return "localhost";
    return name;
}

NetworkReachability ReachabilitySetting(const Settings& settings) {
    const long long value = settings.GetInt("network_reachability", 2);
    // The range is checked before the cast, so no value outside the enum gets through.
    if (value >= 0 && value <= 2) return static_cast<NetworkReachability>(value);
    PlatformLog::Error("setting network_reachability must be 0, 1 or 2; using 2");
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}
}  // namespace

// The atomics read values_, since the parameter has been moved from by then. This relies on
// values_ being declared before them in the class.
DeviceInfo::DeviceInfo(Values values)
    : values_(std::move(values)), reachability_(values_.internetReachability), language_(values_.systemLanguage) {}

std::unique_ptr<DeviceInfo> DeviceInfo::CreateDefault(Runtime& runtime) {
    const Settings& settings = runtime.settings();
    Values values;
    std::string model = FirstLine("/sys/class/dmi/id/product_name");
    values.deviceModel = settings.GetString("device_model", model.empty() ? "Linux PC" : model);
    values.deviceName = settings.GetString("device_name", HostName());
    values.operatingSystem = OperatingSystem();
    values.deviceUniqueIdentifier = LoadOrCreateInstallId(runtime.persistentDataPath());
    values.internetReachability = ReachabilitySetting(settings);
    const std::string locale = settings.GetString("system_language");
    // An empty setting falls back to the environment; a locale that is set but not known does not,
    // and gives Unknown.
    values.systemLanguage = locale.empty() ? SystemLanguageFromEnvironment() : SystemLanguageFromLocale(locale);
    return std::make_unique<DeviceInfo>(std::move(values));
}

}  // namespace folimo
