#include "net/startup/RequestUtil.h"

#include <algorithm>

#include "framework/log/PicBookDebug.h"

namespace folimo {

void RequestUtil::SetDataOk(std::string_view key, bool ok) { dataOk_.insert_or_assign(std::string(key), ok); }

bool RequestUtil::IsDataOk(std::string_view key) const {
    auto it = dataOk_.find(key);
    return it != dataOk_.end() && it->second;
}

bool RequestUtil::IsDatasOk(const std::vector<std::string>& keys) const {
    return std::all_of(keys.begin(), keys.end(), [this](const std::string& key) { return IsDataOk(key); });
}

void RequestUtil::WaitForData(std::string_view key, std::function<void()>) {
    PicBookDebug::Log("not built yet: RequestUtil::WaitForData ", key);
}

void RequestUtil::RequestData() { PicBookDebug::Log("not built yet: RequestUtil::RequestData"); }

}  // namespace folimo
