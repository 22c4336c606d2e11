/*
 * Meets requests for a store page by logging the address and package. The caller gets no sign that
 * no page was opened.
 */
#include "platform/device/OpenUrlService.h"

#include "platform/runtime/Log.h"

namespace folimo {

namespace {
class DesktopOpenUrlService final : public OpenUrlService {
public:
    void OpenStorePage(const std::string& address, const std::string& package) override {
        PlatformLog::Info("no store app on this desktop: " + address + " (" + package + ")");
    }
};
}  // namespace

std::unique_ptr<OpenUrlService> OpenUrlService::CreateDefault(Runtime&) {
    return std::make_unique<DesktopOpenUrlService>();
}

}  // namespace folimo
