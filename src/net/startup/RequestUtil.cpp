#include "net/startup/RequestUtil.h"

#include <set>
#include <string>
#include <vector>

#include "framework/log/PicBookDebug.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"

namespace folimo {

void RequestUtil::WaitForData(std::string_view key, std::function<void()>) {
    PicBookDebug::Log("not built yet: RequestUtil::WaitForData ", key);
}

void RequestUtil::RequestData() { PicBookDebug::Log("not built yet: RequestUtil::RequestData"); }

void RequestUtil::SetDataOk(std::string_view key) { PicBookDebug::Log("not built yet: RequestUtil::SetDataOk ", key); }

void RequestUtil::GetReadbooks() {
    const auto getUserReadBooksCall = [](const std::string& text) {
        const auto envelope = json::ParseAs<BaseServerResponse>(text);
        std::vector<std::string> codes;
        std::string why;
        if (text.empty() || !envelope || !json::ReadValue(envelope->data, codes, why)) {
            PicBookDebug::LogError("read books: no answer to read");
            return;
        }
        UserMgr::Instance().SetReadBooksData(std::set<std::string>(codes.begin(), codes.end()));
        Instance().SetDataOk("KUserReadBooksCallOk");
    };
    NetWorkMgr::Instance().GetReadedBooks(getUserReadBooksCall);
}

}  // namespace folimo
