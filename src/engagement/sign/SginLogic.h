#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engagement/sign/GiftData.h"
#include "engagement/sign/SignData.h"
#include "engagement/sign/SignHistoryData.h"
#include "framework/core/LogicBase.h"
#include "platform/json/Json.h"

namespace folimo {

class LogicMgr;

// The client side of the daily check-in on the server. Every callback runs only after a 200
// with data, so a failed request leaves every caller's look as it is.
class SginLogic : public LogicBase {
public:
    // Months of history by "year-month" ("2024-5"), filled while the history panel is open.
    std::map<std::string, SignHistoryData> dictHistory;

    // Asks for today's status into SignManager.
    void PostFirstPageSignState(std::function<void()> callback);
    void PostSignPageData(std::function<void(const SignData&)> callback);
    // Claims today's reward; callback gets the text of the answer's data. A refused claim
    // shows the check-in error toast.
    void PostSginPageSgin(std::function<void(const std::string&)> callback);
    void PostSignItemTipsData(std::int64_t rewardsId, std::function<void(const GiftData&)> callback);
    void PostSignPageHistoryData(int month, int year, std::function<void(const SignHistoryData&)> callback);
    // The cached month at once, else asked of the server.
    void GetSignHistory(int month, int year, std::function<void(const SignHistoryData&)> callback);
    void ClearSignHistory();

    static std::string HistoryKey(int year, int month);

protected:
    friend class LogicMgr;
    SginLogic() = default;

private:
    // The reply's data when it is a 200 that carries some; what names the request in the log.
    static std::optional<json::Json> SuccessData(const std::string& text, std::string_view what);
    static void Post(const json::Json& body, std::string_view path, std::function<void(const std::string&)> answered);
};

}  // namespace folimo
