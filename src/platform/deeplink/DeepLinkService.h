#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Runtime.h"

namespace folimo {

// The links that activate the running app. Links arrive only while the app runs and
// only through this service; nothing is registered with the desktop for any scheme.
class DeepLinkService : public RuntimeService {
public:
    using Listener = std::function<void(const std::string& url)>;

    static constexpr std::size_t kMaxLinkBytes = 2048;
    static constexpr std::string_view kSocketName = "deeplink.sock";

    // The running app's socket in the data folder (see DeepLinkSocket.h).
    static std::unique_ptr<DeepLinkService> CreateDefault(Runtime& runtime);

    // Links from now on go to listener; null stops them. A link with no listener is dropped.
    void SetListener(Listener listener) { listener_ = std::move(listener); }

protected:
    void Activate(const std::string& url);

private:
    Listener listener_;
};

// What handing a link to a running app came to.
enum class DeepLinkHandOver { Delivered, NoRunningApp, Refused };

// Hands url to the app running on dataFolder and waits for its acknowledgement.
DeepLinkHandOver HandDeepLinkToRunningApp(const std::filesystem::path& dataFolder, std::string_view url);

}  // namespace folimo
