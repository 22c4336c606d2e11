#include "net/startup/RequestUtil.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "framework/log/PicBookDebug.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"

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
        Instance().SetDataOk("KUserReadBooksCallOk", true);
    };
    NetWorkMgr::Instance().GetReadedBooks(getUserReadBooksCall);
}

}  // namespace folimo
