#include "reading/report/ReadReportLogic.h"

#include <memory>
#include <optional>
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
// A network failure never calls back: past the GET's own time-out the try has failed.
constexpr double kAnswerWait = NetWorkMgr::TIME_OUT + 5;
}  // namespace

Task<> ReadReportLogic::GetReadBookCodes() {
    double pause = kFirstPause;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        auto answered = std::make_shared<std::optional<bool>>();
        const auto initReportModel = [this, answered](const std::string& data) { *answered = InitReportModel(data); };
        NetWorkMgr::Instance().GetReadBookCount(UserMgr::Instance().UserID(), initReportModel);
        const double giveUp = Time::unscaledTime() + kAnswerWait;
        const auto answeredOrLate = [answered, giveUp] { return answered->has_value() || Time::unscaledTime() >= giveUp; };
        co_await WaitUntil(answeredOrLate);
        if (answered->value_or(false)) co_return;
        if (attempt == kTries) break;
        co_await Delay(pause);
        pause *= 2;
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

}  // namespace folimo
