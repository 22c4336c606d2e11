#include "home/mybooks/MybooksLogic.h"

#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/NewBookMarker.h"
#include "net/api/URLConstants.h"
#include "net/request/NetWorkMgr.h"
#include "net/session/UserMgr.h"
#include "platform/json/Entity.h"

namespace folimo {

namespace {
struct ReadingResponse {
    std::int64_t traceId = 0;
};
FOLIMO_ENTITY(ReadingResponse, traceId)
}  // namespace

void MybooksLogic::Init() { PicBookDebug::Log("not built yet: MybooksLogic::Init"); }

bool MybooksLogic::SaveToFile(const std::string& fileName, const std::string& data) {
    return NewBookMarker::Write(fileName, data);
}

std::string MybooksLogic::ReadFromFile(const std::string& fileName) { return NewBookMarker::Read(fileName); }

Task<> MybooksLogic::PostReadingBook(std::string bookCode, std::function<void(bool)> callback) {
    json::Json body = json::Json::object();
    body["bookCode"] = bookCode;
    NetWorkMgr::AddSeat(body);
    auto& net = NetWorkMgr::Instance();
    const auto text = co_await net.AwaitPost(json::DumpCompact(body), std::string(URLConstants::ReadPostV2));
    UserMgr::Instance().UpdateUserBookList(bookCode);
    const auto reading = NetWorkMgr::DataAs<ReadingResponse>(NetWorkMgr::EnvelopeData(text, "reading start"));
    if (!reading) {
        PicBookDebug::LogError("reading start of ", bookCode, " not recorded");
        co_return;
    }
    traceld = reading->traceId;
    if (callback) callback(true);
    BrenvikEventManager::Instance().SendEventMessage(BrenvikEventName::PostReadingOver);
}

}  // namespace folimo
