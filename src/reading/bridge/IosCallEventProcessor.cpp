/*
 * Dispatches the messages of the iOS host: the constructor fills a table from message id to
 * handler, and Handle looks the id up and runs the handler at once. Handlers check with Has that
 * the keys they need are present, read them with At, and pass the result to the BrenvikBook
 * controller, to BridgeAnswers or to the log. The processor keeps no state between messages
 * besides the table. The controller can be null, so handlers that use it test it first.
 */
#include "reading/bridge/IosCallEventProcessor.h"

#include <initializer_list>
#include <string_view>

#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "platform/json/Json.h"
#include "reading/bridge/BridgeAnswers.h"
#include "reading/bridge/iOSResponseCodeConstans.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
using Codes = iOSResponseCodeConstans;

// Codes arrive as text and are compared as text, so only exactly "200" counts as success.
constexpr std::string_view kSuccess = "200";

// The text under key, or null.
const std::string* Value(const IosCallEventData& data, const std::string& key) {
    // The returned pointer refers into the message's own map and is valid only as long as the
    // message is.
    const auto it = data.tempCallData.find(key);
    return it == data.tempCallData.end() ? nullptr : &it->second;
}

// False, with a log line, when the message lacks one of the keys.
bool Has(const IosCallEventData& data, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        if (!Value(data, key)) {
            // The check stops at the first missing key, so the log names that one even when
            // several are missing.
            PicBookDebug::LogError("host message ", data.functionCode, " dropped: no \"", key, "\"");
            return false;
        }
    return true;
}

// map::at throws for an absent key, so a handler has to pass the key through Has or Value before
// it calls this.
const std::string& At(const IosCallEventData& data, const char* key) { return data.tempCallData.at(key); }

bool Succeeded(const IosCallEventData& data) { return At(data, "code") == kSuccess; }

BrenvikBook* Controller() { return BrenvikBook::Instance(); }

// Download news of a Mirel book the host downloads itself.
void OnDownload(const IosCallEventData& data) {
    if (!Has(data, {"code", "bookCode"})) return;
    const std::string& code = At(data, "code");
    const std::string& bookCode = At(data, "bookCode");
    BrenvikBook* controller = Controller();
    // A missing controller also leaves book null, so the single check below covers both cases and
    // controller can be used freely after it.
    const auto book = controller ? controller->FindBookItem(bookCode) : nullptr;
    if (!book) {
        PicBookDebug::LogWarning("host download news of ", bookCode, " dropped: no such book is downloading");
        return;
    }
    AmplitudeUtil* analytics = AmplitudeUtil::Instance();
    // Three outcomes follow: "200" is progress, "201" starts the unpacking, and any other code is
    // a failed download.
    if (code == kSuccess) {
        if (Has(data, {"progress"})) controller->SDKCallDownloading(bookCode, At(data, "progress"));
        return;
    }
    if (code == "201") {
        // Progress is held at 99 because the book still has to be unpacked; the unpack result is
        // passed on separately through SDKCallDecompress.
        controller->SDKCallDownloading(bookCode, "99");
        if (analytics) analytics->StartUnZip(book->bookName.value_or(""));
        // The answer comes later, so the lambda captures only the book code and looks the
        // controller up again instead of keeping a pointer that could dangle. The result is the
        // text "True" or "False", as AnswerDecompress writes it, not a JSON boolean.
        controller->CallSDKDecompress(book, [bookCode](const json::Json& result) {
            if (BrenvikBook* owner = BrenvikBook::Instance())
                owner->SDKCallDecompress(bookCode, json::TextOf(result, "result") == "True");
        });
        return;
    }
    // The local shared pointer keeps the book alive through the error action, even if that action
    // drops the book elsewhere.
    if (book->DownloadErrorAction) book->DownloadErrorAction(bookCode, "下载失败");
    if (analytics) analytics->DownloadFailed(book->bookName.value_or(""), bookCode, book->GetBookType());
    RuningBehaviorStateMgr::Instance().FinishDownload(bookCode);
}

void OnRead(const IosCallEventData& data) {
    // A code other than "200" is passed on too, as false, so the controller also hears that the
    // reader did not open.
    if (Has(data, {"code"}) && Controller()) Controller()->SDKCallStartReader(Succeeded(data));
}

void OnPauseDownload(const IosCallEventData& data) {
    if (!Has(data, {"code"})) return;
    if (Succeeded(data))
        RuningBehaviorStateMgr::Instance().FinishDownload("");
    else
        PicBookDebug::LogError("the host could not stop a download: code ", At(data, "code"));
}

void OnReadEnd(const IosCallEventData& data) {
    if (!Has(data, {"code"})) return;
    const auto book = BridgeAnswers::BookBeingRead();
    if (!Succeeded(data) || book.code.empty()) {
        PicBookDebug::LogError("reading end without a book being read, or failed: code ", At(data, "code"));
        return;
    }
    // Passing true marks the book as read to its end; leaving early goes through OnLogEvent
    // instead.
    if (BrenvikBook* controller = Controller()) controller->ReadOver(book.code, true).Forget();
}

void OnIsDownload(const IosCallEventData& data) {
    // isDownload is looked up only for a successful answer, and with Value, so its absence adds no
    // log line.
    if (!Has(data, {"code", "bookCode"}) || !Succeeded(data) || !Value(data, "isDownload")) return;
    if (BrenvikBook* controller = Controller())
        controller->SDKCallCheckBookIsDownLoad(At(data, "bookCode"), At(data, "isDownload") == "1");
}

// Serves ids that need no action; having a handler keeps Update from warning about them as
// unknown.
void DebugOnly(const IosCallEventData& data) {
    if (Has(data, {"code"})) PicBookDebug::Log("host message ", data.functionCode, ": code ", At(data, "code"));
}

void OnDeviceSize(const IosCallEventData& data) {
    if (Has(data, {"total", "surplus"}) && Controller()) Controller()->SDKCallGetMemory(At(data, "total"), At(data, "surplus"));
}

// Reading analytics from the reader.
void OnLogEvent(const IosCallEventData& data) {
    if (!Has(data, {"code", "eventId", "Book Name"}) || !Succeeded(data)) return;
    json::Json props{{"Book Name", At(data, "Book Name")}};
    if (const std::string* time = Value(data, "Time_Reading")) {
        // The fraction is cut off because StoreReadTime takes whole numbers only: "95.5" becomes
        // "95", where the uncut text would be stored as 300. Without a point, find returns npos
        // and substr keeps the whole text.
        const std::string whole = time->substr(0, time->find('.'));
        props["Time_Reading"] = whole;
        // This has to come before the exit branch below, since ReportExit sends the stored read
        // time. If the message has no Time_Reading, the time stored earlier is sent.
        BridgeAnswers::StoreReadTime(whole);
        BridgeAnswers::PlayBGM();
    }
    for (const char* key : {"Origin", "Mode"})
        if (const std::string* value = Value(data, key)) props[key] = *value;
    const std::string& eventId = At(data, "eventId");
    // Only leaving the reader ends the reading; the other analytics messages come while it goes on.
    if (eventId == AmplitudeEventName::QuitConfirmed) {
        BridgeAnswers::CloseSettlement();
        BridgeAnswers::SendReadOverFalse();
        // The book code is fetched here as the argument, before ReportExit sets the behavior state
        // to None.
        BridgeAnswers::ReportExit(BridgeAnswers::BookBeingRead().code);
    }
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) analytics->CustomAmplitudeEvent(eventId, std::move(props));
}

void OnDecompress(const IosCallEventData& data) {
    // A failed unpack is answered as well, so the waiting callback hears "False" instead of
    // nothing.
    if (Has(data, {"code", "bookCode"})) BridgeAnswers::AnswerDecompress(At(data, "bookCode"), Succeeded(data));
}

void OnShare(const IosCallEventData& data) {
    if (Has(data, {"code"}) && Controller()) Controller()->ShareSdkCall(Succeeded(data));
}

void OnCurrentPage(const IosCallEventData& data) {
    if (!Has(data, {"bookCode", "currentPage"})) return;
    const auto page = BridgeAnswers::WholeNumber(At(data, "currentPage"));
    if (!page) PicBookDebug::LogError("host page ", At(data, "currentPage"), " is not a number: page 0 saved");
    // "12" gives page 12, while "x" is logged and saved as page 0.
    BridgeAnswers::AnswerPageShown(At(data, "bookCode"), page.value_or(0));
}
}  // namespace

// Ids without an entry, such as 10018 and 100010, make Handle return false.
IosCallEventProcessor::IosCallEventProcessor()
    : iOSCallAppLogic{
          {Codes::kAppCommandTypeDownload_10001, OnDownload},
          {Codes::kAppCommandTypeRead_10002, OnRead},
          {Codes::kAppCommandTypepauseDownLoad_10003, OnPauseDownload},
          {Codes::kAppCommandTypeReadEnd_10004, OnReadEnd},
          {Codes::kAppCommandTypeIsDownLoad_10005, OnIsDownload},
          {Codes::kAppCommandTypeDelete_10006, DebugOnly},
          {Codes::kAppCommandTypeOverflowMemory_10007, DebugOnly},
          {Codes::kAppCommandTypeDivceSize_10008, OnDeviceSize},
          {Codes::kAppCommandTypeLogEvent_10009, OnLogEvent},
          {Codes::kAppCommandTypeDecompressFile_10016, OnDecompress},
          {Codes::kAppCommandTypeAmpExperimentMap_10019, DebugOnly},
          {Codes::kAppCommandTypeSystemShare_1020, OnShare},
          {Codes::kAppCommandTypeBookCurrentPage_10021, OnCurrentPage},
      } {}

bool IosCallEventProcessor::Handle(const IosCallEventData& data) const {
    const auto it = iOSCallAppLogic.find(data.functionCode);
    if (it == iOSCallAppLogic.end()) return false;
    it->second(data);
    // True means that a handler took the id, even if it then dropped the message for a missing
    // key.
    return true;
}

}  // namespace folimo
