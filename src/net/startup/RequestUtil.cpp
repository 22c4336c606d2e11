#include "net/startup/RequestUtil.h"

#include "framework/log/PicBookDebug.h"

namespace folimo {

void RequestUtil::WaitForData(std::string_view key, std::function<void()>) {
    PicBookDebug::Log("not built yet: RequestUtil::WaitForData ", key);
}

void RequestUtil::RequestData() { PicBookDebug::Log("not built yet: RequestUtil::RequestData"); }

void RequestUtil::SetDataOk(std::string_view key) { PicBookDebug::Log("not built yet: RequestUtil::SetDataOk ", key); }

}  // namespace folimo
