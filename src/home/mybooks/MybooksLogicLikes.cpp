// The favourite requests of the My books module.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/event/FeatureEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/api/URLConstants.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/json/Entity.h"

namespace folimo {

namespace {
// `IsLike` counts only the value 1 as a favourite; the 0 set here reads as not liked.
struct MyBooksIsLike {
    std::int32_t isLike = 0;
};
FOLIMO_ENTITY(MyBooksIsLike, isLike)

bool Succeeded(const std::string& text, std::string_view what) {
    const auto body = json::ParseJson(text);
    // A body that doesn't parse and one without a code both end as an empty string, so both count
    // as failure and are logged as "none". The code is compared as text.
    const std::string code = body ? json::TextOf(*body, "code").value_or("") : "";
    PicBookDebug::Log(what, " answered code ", code.empty() ? std::string("none") : code);
    return code == "200";
}

// Starts the request and drops its task, so the outcome reaches the caller only through
// `answered`. The session token is read at the moment of posting.
void Post(json::Json body, std::string_view path, NetWorkMgr::Callback answered) {
    NetWorkMgr::Instance()
        .SendDataByPost(json::DumpCompact(body), std::string(path), std::move(answered), UserMgr::Instance().Token(), "")
        .Forget();
}

json::Json CodeBody(const std::string& bookCode) {
    json::Json body = json::Json::object();
    body["bookCode"] = bookCode;
    return body;
}
}  // namespace

void MybooksLogic::PostLikeBook(const std::string& bookCode, std::function<void(bool)> callback) {
    const NetWorkMgr::Callback answered = [callback = std::move(callback)](const std::string& text) {
        const bool ok = Succeeded(text, "like");
        // Sent before the callback and on failure too: the event carries no outcome, so a listener
        // learns only that an answer came, while the callback gets the result.
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::PostLikeOver);
        if (callback) callback(ok);
    };
    Post(CodeBody(bookCode), URLConstants::LikePost, answered);
}

// The codes travel as a bare JSON array in a single request: for the books A and B the body is
// ["A","B"] and the event names A alone. An empty list is still posted, as [], and its event
// carries an empty code.
void MybooksLogic::RemoveLikes(const std::vector<std::string>& bookCodes, std::function<void(bool)> callback) {
    json::Json body = json::Json::array();
    for (const auto& code : bookCodes) body.push_back(code);
    // Copied out now because the answer comes after the caller's vector may be gone.
    const std::string first = bookCodes.empty() ? std::string() : bookCodes.front();
    const NetWorkMgr::Callback answered = [first, callback = std::move(callback)](const std::string& text) {
        auto event = std::make_shared<UnLikeEventData>();
        event->success = Succeeded(text, "unlike");
        event->unLikeBookCode = first;
        BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::UnLikeEvent, event);
        if (callback) callback(event->success);
    };
    Post(std::move(body), URLConstants::LikeRemove, answered);
}

void MybooksLogic::IsLike(const std::string& bookCode, std::function<void(bool)> callback) {
    const NetWorkMgr::Callback answered = [callback = std::move(callback)](const std::string& text) {
        const auto like = NetWorkMgr::DataAs<MyBooksIsLike>(NetWorkMgr::EnvelopeData(text, "is-like"));
        // Without readable data `like` is empty and the callback gets false, just as for a book
        // that is not a favourite.
        if (callback) callback(like && like->isLike == 1);
    };
    Post(CodeBody(bookCode), URLConstants::BookIsLike, answered);
}

}  // namespace folimo
