#include "engagement/guide/GuideLogic.h"

#include <memory>
#include <optional>
#include <vector>

#include "framework/log/PicBookDebug.h"
#include "net/api/URLConstants.h"
#include "net/request/BaseServerResponse.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"

namespace folimo {

namespace {
// The guides of a list answer, or none (logged) when it is not a success with a list.
std::optional<std::vector<GuideData>> GuideList(const std::string& text) {
    const auto envelope = text.empty() ? std::nullopt : json::ParseAs<BaseServerResponse>(text);
    if (!envelope || envelope->code != 200) {
        PicBookDebug::Log("guide list: no success answer");
        return std::nullopt;
    }
    std::vector<GuideData> guides;
    std::string why;
    if (envelope->data.is_null() || !json::ReadValue(envelope->data, guides, why)) {
        PicBookDebug::LogError("guide list: the answer's data is no list of guides");
        return std::nullopt;
    }
    return guides;
}

json::Json LangBody(const std::string& userId, GuideConstant::LangType lang) {
    return json::Json{{"id", userId}, {"language", static_cast<int>(lang)}};
}
}  // namespace

// Sent without the session token: the guides are the same for everyone.
Task<bool> GuideLogic::GetGuideDataList() {
    // Shared with the answer: the network tip's retry may call it after this body has ended,
    // when no caller waits to fetch the voices any more, so the answer fetches them itself.
    struct Outcome {
        bool loaded = false;
        bool awaited = true;
    };
    auto outcome = std::make_shared<Outcome>();
    auto answer = [outcome](const std::string& text) {
        auto guides = GuideList(text);
        if (!guides) return;
        GuideManager::Instance().GuideDataList = std::move(*guides);
        outcome->loaded = true;
        if (!outcome->awaited) GuideManager::Instance().DownloadGuideAudio();
    };
    co_await NetWorkMgr::Instance().SendDataByGet(std::string(URLConstants::GuideList), std::move(answer), "", "");
    outcome->awaited = false;
    co_return outcome->loaded;
}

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
