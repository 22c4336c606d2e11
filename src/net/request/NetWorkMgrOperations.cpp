/*
 * Turns the app's server operations into paths and bodies for SendDataByGet and SendDataByPost.
 * Some pass the raw answer text to the caller's callback; others read it through EnvelopeData,
 * which unwraps a code 200 answer, and DataAs, which reads the entity. AwaitGet and AwaitPost
 * bridge the two styles by turning a callback into an optional result that a coroutine can wait
 * for. The operations that store something themselves, the ops configuration and the
 * recommendations, leave the old values alone when the answer is unusable.
 */
#include <chrono>
#include <memory>
#include <vector>

#include "framework/log/PicBookDebug.h"
#include "framework/time/DateTime.h"
#include "net/api/URLConstants.h"
#include "net/cache/BookIcon.h"
#include "net/cache/BookIconDownloader.h"
#include "net/cache/DownLoaderMgr.h"
#include "net/catalogue/LoadBookDataMgr.h"
#include "net/entities/OpsConfiguration.h"
#include "framework/records/PictureBooks.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "reading/controller/BrenvikBook.h"

namespace folimo {

namespace {
// The token is read at the moment of the call, and the empty host selects the REST host. The task
// is let go, so the callback is the one sign of an answer; it does not run when the request fails.
void GetWithToken(std::string path, NetWorkMgr::Callback callback) {
    NetWorkMgr::Instance().SendDataByGet(std::move(path), std::move(callback), UserMgr::Instance().Token(), "").Forget();
}

// A GET of path + "?userId=" and the session's user.
void GetForUser(std::string_view path, NetWorkMgr::Callback callback) {
    GetWithToken(std::string(path) + "?userId=" + UserMgr::Instance().UserID(), std::move(callback));
}

struct RecommendData {
    std::vector<std::shared_ptr<PictureBooks>> pictureBookList;
};
FOLIMO_ENTITY(RecommendData, pictureBookList)
}  // namespace

Task<std::optional<std::string>> NetWorkMgr::AwaitGet(std::string urlPath) {
    // Shared with the callback because networkData keeps a copy of that callback, which ReQuest
    // may run after this coroutine has ended; a reference to a local would dangle by then.
    auto answer = std::make_shared<std::optional<std::string>>();
    const Callback keep = [answer](const std::string& text) { *answer = text; };
    co_await SendDataByGet(std::move(urlPath), keep, UserMgr::Instance().Token(), "");
    // Still empty when the callback never ran. An answer with an empty body is different: it gives
    // a present but empty string.
    co_return std::move(*answer);
}

Task<std::optional<std::string>> NetWorkMgr::AwaitPost(std::string data, std::string urlPath) {
    // Shared for the same reason as in AwaitGet: the recorded callback can outlive this coroutine.
    auto answer = std::make_shared<std::optional<std::string>>();
    const Callback keep = [answer](const std::string& text) { *answer = text; };
    co_await SendDataByPost(std::move(data), std::move(urlPath), keep, UserMgr::Instance().Token(), "");
    co_return std::move(*answer);
}

// Gives none alike for no answer, another code and missing or null data, so a caller can't tell
// them apart by the result. For example {"code":"200","data":[1]} gives [1], while
// {"code":200,"data":null} gives none.
std::optional<json::Json> NetWorkMgr::EnvelopeData(const std::optional<std::string>& text, std::string_view what) {
    if (!text) return std::nullopt;
    const auto body = json::ParseJson(*text);
    const std::string code = body ? json::TextOf(*body, "code").value_or("") : "";
    PicBookDebug::Log(what, " answered code ", code.empty() ? std::string("none") : code, ", ", text->size(), " bytes");
    if (code != "200") return std::nullopt;
    // Code "200" can only come from a parsed body, so body holds a value from here on.
    const json::Json* data = json::Find(*body, "data");
    if (!data || data->is_null()) return std::nullopt;
    // Returned as a copy, since data points into body, which ends with this call.
    return *data;
}

void NetWorkMgr::GetOpsConfiguration() {
    const Callback answered = [](const std::string& text) {
        const auto config = DataAs<OpsConfiguration>(EnvelopeData(text, "ops configuration"));
        if (!config) return;
        BrenvikBook* book = BrenvikBook::Instance();
        // Without a controller the configuration is dropped and the ready mark below is not set.
        if (!book) {
            PicBookDebug::LogError("ops configuration: no book controller to keep it");
            return;
        }
        book->checkinPopupConfig = config->checkinPopupConfig;
        book->parentLockConfig = config->parentLockConfig;
        book->registRewardsConfig = config->registRewardsConfig;
        book->countryCodeString = config->countryCodeString;
        // Set last, after the four fields are stored, so whoever acts on the mark finds them
        // filled.
        RequestUtil::Instance().SetDataOk(RequestUtil::KOpsConfigurationOk, true);
    };
    // The empty Authorization makes SetWebRequestHeader leave that header out, so this works
    // before any login.
    SendDataByGet(std::string(URLConstants::SysBegin), answered, "", "").Forget();
}

void NetWorkMgr::GetAppKey(Callback callback) {
    GetWithToken(std::string(URLConstants::AppKeyUrl) + "ANDROID", std::move(callback));
}

void NetWorkMgr::GetAppUpdateInfo(Callback callback) {
    GetWithToken(std::string(URLConstants::UpdateVersion) + "android", std::move(callback));
}

void NetWorkMgr::GetReadedBooks(Callback callback) { GetForUser(URLConstants::ReadBookCountUrlV2, std::move(callback)); }

// The user comes from the caller, not from the session as in GetReadedBooks. This is no coroutine:
// the path is built before it returns, so the userId reference is not needed while the request
// runs.
Task<> NetWorkMgr::GetReadBookCount(const std::string& userId, Callback callback) {
    return SendDataByGet(std::string(URLConstants::ReadBookCountUrlV2) + "?userId=" + userId, std::move(callback),
                         UserMgr::Instance().Token(), "");
}

void NetWorkMgr::GetNewLoginReward(Callback callback) { GetForUser(URLConstants::RewardsLogin, std::move(callback)); }

// The flag is written with a capital: user 7 without rewards gives
// "?userId=7&needReadRewards=False" after the base path.
std::string NetWorkMgr::UserRightPath(std::int64_t userId, bool needReadRewards) {
    return std::string(URLConstants::UserLights) + "?userId=" + std::to_string(userId) +
           "&needReadRewards=" + (needReadRewards ? "True" : "False");
}

void NetWorkMgr::GetRecommendBooks(const std::string& bookCode) {
    json::Json body = json::Json::object();
    body["bookCode"] = bookCode;
    const Callback answered = [](const std::string& text) {
        auto recommended = DataAs<RecommendData>(EnvelopeData(text, "recommendations"));
        if (!recommended) return;
        auto& catalogue = LoadBookDataMgr::Instance();
        // Replaces the whole list, so a valid answer with no books empties it.
        catalogue.recommends = std::move(recommended->pictureBookList);
        std::erase(catalogue.recommends, nullptr);  // a null entry names no book
        auto* covers = DownLoaderMgr::Instance().GetDownLoader<BookIconDownloader>();
        // Without a downloader the new list stays and only the covers are not fetched.
        if (!covers) return;
        for (const auto& book : catalogue.recommends)
            if (book && book->customCoverUrl && !book->customCoverUrl->empty())
                covers->StartDownload(std::make_shared<BookIcon>(*book->customCoverUrl));
    };
    SendDataByPost(json::DumpCompact(body), std::string(URLConstants::Recommend), answered, UserMgr::Instance().Token(), "")
        .Forget();
}

// Rounding the local time down to whole days gives midnight, and the difference is cut to seconds:
// 01:02:03 gives 3723.
std::int64_t NetWorkMgr::GetTimeStamp() {
    const DateTime now = LocalNow();
    return std::chrono::duration_cast<std::chrono::seconds>(now - std::chrono::floor<std::chrono::days>(now)).count();
}

}  // namespace folimo
