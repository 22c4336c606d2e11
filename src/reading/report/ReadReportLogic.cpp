#include "reading/report/ReadReportLogic.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/log/PicBookDebug.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/json/Json.h"
#include "platform/tasks/Awaiters.h"

namespace folimo {

namespace {
constexpr int kTries = 5;
constexpr double kFirstPause = 2;
constexpr double kLongestPause = 8;
}  // namespace

Task<> ReadReportLogic::GetReadBookCodes() {
    double pause = kFirstPause;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        // A network failure never reaches the handler: the request ends without a call.
        auto fetched = std::make_shared<bool>(false);
        const auto initReportModel = [this, fetched](const std::string& data) { *fetched = InitReportModel(data); };
        co_await NetWorkMgr::Instance().GetReadBookCount(UserMgr::Instance().UserID(), initReportModel);
        if (*fetched) co_return;
        if (attempt == kTries) break;
        co_await Delay(pause);
        pause = std::min(pause * 2, kLongestPause);
    }
    PicBookDebug::LogError("the finished books could not be fetched");
}

bool ReadReportLogic::InitReportModel(const std::string& data) {
    const auto parsed = json::ParseJson(data);
    const json::Json* code = parsed && parsed->is_object() ? json::Find(*parsed, "code") : nullptr;
    const json::Json* list = parsed && parsed->is_object() ? json::Find(*parsed, "data") : nullptr;
    std::string codeText;
    std::vector<std::string> codes;
    std::string why;
    if (!code || !json::ReadValue(*code, codeText, why) || codeText != "200" || !list || list->is_null() ||
        !json::ReadValue(*list, codes, why)) {
        PicBookDebug::LogError("获取读过的书code失败");
        return false;
    }
    _readBookCodes = std::set<std::string>(codes.begin(), codes.end());
    RequestUtil::Instance().SetDataOk(RequestUtil::KReadBookCodesOk, true);
    return true;
}

Task<std::optional<SettlementData>> ReadReportLogic::EndReport(std::string bookCode) {
    auto settlement = co_await NetWorkMgr::Instance().SetRecordV2<SettlementData>(bookCode);
    _readBookCodes.insert(bookCode);
    co_return settlement;
}

}  // namespace folimo
