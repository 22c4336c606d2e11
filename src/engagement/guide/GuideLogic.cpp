#include "engagement/guide/GuideLogic.h"

#include "framework/log/PicBookDebug.h"
#include "net/api/URLConstants.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"

namespace folimo {

Task<bool> GuideLogic::GetGuideDataList() {
    PicBookDebug::Log("not built yet: GuideLogic::GetGuideDataList");
    co_return false;
}

namespace {
json::Json LangBody(const std::string& userId, GuideConstant::LangType lang) {
    return json::Json{{"id", userId}, {"language", static_cast<int>(lang)}};
}
}  // namespace

void GuideLogic::PostGuideLangFix(GuideConstant::LangType lang, LangAnswer responseCall) {
    const UserMgr& user = UserMgr::Instance();
    const auto answered = [lang, responseCall = std::move(responseCall)](const std::string& text) {
        const auto envelope = text.empty() ? std::nullopt : json::ParseAs<BaseServerResponse>(text);
        const std::string message = envelope && envelope->message ? *envelope->message : std::string();
        const bool success = envelope && envelope->code == 200;
        if (success) GuideManager::Instance().SetLangType(lang);
        if (responseCall) responseCall(success, message);
    };
    NetWorkMgr::Instance()
        .SendDataByPost(LangBody(user.UserEntity.UserID, lang).dump(), std::string(URLConstants::UpdataUserDataUrl),
                        answered, user.Token(), "")
        .Forget();
}

}  // namespace folimo
