/*
 * Carries calls both ways between the app and the Android host. Outgoing methods call the host's
 * bridge object by name through CallHost. Incoming callbacks enter at OnHostCallback, which finds
 * the member in one of two tables; that member unpacks the argument and passes the result to the
 * book controller, BridgeAnswers, analytics or the behaviour state. Awake binds this component as
 * receiver under its node's name, and InitSDK gives the host that same name, so the node should
 * not be renamed in between. The current component and the bridge object are shared through
 * Statics.
 */
#include "reading/bridge/AndroidResponse.h"

#include <map>
#include <memory>
#include <vector>

#include "framework/log/PicBookDebug.h"
#include "framework/tools/CommonSystemTool.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "net/session/UserMgr.h"
#include "platform/json/Json.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "reading/bridge/AndroidResponseName.h"
#include "reading/bridge/BridgeAnswers.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// The bridge object outlives the component: OnDestroy clears only instance, so a later component
// goes on using the same ajc.
struct AndroidStatics {
    AndroidResponse* instance = nullptr;
    std::unique_ptr<HostObject> ajc;  // the host's bridge object
    bool openLog = false;  // the host's log switch; nothing in the app turns it on
};

AndroidStatics& Statics() { return RuntimeStatic<AndroidStatics>::Get(); }

// Made again on first use when missing; null (logged by the host) when the host lacks the class.
HostObject* Ajc() {
    auto& statics = Statics();
    if (!statics.ajc)
        statics.ajc = Runtime::Require().Service<HostService>().NewObject(
            Runtime::Require().settings().GetString("host_bridge_class"));
    return statics.ajc.get();
}

HostValue CallHost(std::string_view method, const std::vector<HostValue>& args = {}) {
    HostObject* ajc = Ajc();
    // Without a bridge object the call is skipped and a default value comes back, so the methods
    // below need no null check of their own.
    return ajc ? ajc->Call(method, args) : HostValue{};
}

std::string TextResult(const HostValue& value) { return value.text() ? *value.text() : ""; }

// The keys' texts of a JSON object answer; null, with a log line, when the answer lacks one.
std::optional<std::vector<std::string>> Fields(std::string_view callback, const std::string& answer,
                                               std::initializer_list<std::string_view> keys) {
    // The texts come back in the order of the keys, and callers pick them by position: for
    // "bookCode", "status" the code is [0] and the status [1]. One missing key drops the whole
    // answer, so a caller never sees half of it. Text that does not parse fails at the first key.
    const auto parsed = json::ParseJson(answer);
    std::vector<std::string> texts;
    for (std::string_view key : keys) {
        auto text = parsed ? json::TextOf(*parsed, key) : std::nullopt;
        if (!text) {
            PicBookDebug::LogError("host callback ", callback, " dropped: not an object with \"", key, "\"");
            return std::nullopt;
        }
        texts.push_back(std::move(*text));
    }
    return texts;
}

AmplitudeUtil* Analytics() { return AmplitudeUtil::Instance(); }

BrenvikBook* Controller() { return BrenvikBook::Instance(); }

// Only while a book is being read.
void LogForBookBeingRead(void (AmplitudeUtil::*event)(std::string_view bookName)) {
    const auto book = BridgeAnswers::BookBeingRead();
    // An empty code means that no book is being read. The event is a pointer to a member, which
    // lets the back, continue, play and pause callbacks share this check.
    if (!book.code.empty() && Analytics()) (Analytics()->*event)(book.name);
}

using NoArgument = void (AndroidResponse::*)();
using TextArgument = void (AndroidResponse::*)(const std::string&);

const std::map<std::string, NoArgument, std::less<>>& NoArgumentCallbacks() {
    // A null entry marks a name that is known but needs no action. Removing it would make
    // OnHostCallback log the name as unknown.
    static const std::map<std::string, NoArgument, std::less<>> table{
        {"startReaderStart", nullptr},
        {"decompressionBookStart", &AndroidResponse::decompressionBookStart},
        {"BackEvent", &AndroidResponse::BackEvent},
        {"ContinueEvent", &AndroidResponse::ContinueEvent},
        {"PlayEvent", &AndroidResponse::PlayEvent},
        {"PauseEvent", &AndroidResponse::PauseEvent},
        {"ManuallyEvent", &AndroidResponse::ManuallyEvent},
        {"AutomaticallyEvent", &AndroidResponse::AutomaticallyEvent},
        {"DownloadError", &AndroidResponse::DownloadError},
        {"StartDownload", nullptr},
        {"ShowLoad", nullptr},
        {"LoadEnd", nullptr},
        {"HideAllLoadProgress", nullptr},
    };
    return table;
}

const std::map<std::string, TextArgument, std::less<>>& TextCallbacks() {
    // Entries here must not be null, since OnHostCallback calls them without a test.
    static const std::map<std::string, TextArgument, std::less<>> table{
        {"startReaderEnd", &AndroidResponse::startReaderEnd},
        {"decompressionBookEnd", &AndroidResponse::decompressionBookEnd},
        {"readRecorderCallback", &AndroidResponse::readRecorderCallback},
        {"ReadEnd", &AndroidResponse::ReadEnd},
        {"CompleteRead", &AndroidResponse::CompleteRead},
        {"QuitEvent", &AndroidResponse::QuitEvent},
        {"ErrorData", &AndroidResponse::ErrorData},
        {"shareCallback", &AndroidResponse::shareCallback},
        {"onExperimentVariant", &AndroidResponse::onExperimentVariant},
    };
    return table;
}
}  // namespace

AndroidResponse* AndroidResponse::Instance() { return Statics().instance; }

void AndroidResponse::Awake() {
    // The component that woke last is the current one.
    Statics().instance = this;
    Runtime::Require().Service<HostService>().BindReceiver(node()->name(), this);
    // Makes the bridge object now, so that a missing host class shows up in the log at start and
    // not at the first call.
    Ajc();
}

void AndroidResponse::OnDestroy() {
    Runtime::Require().Service<HostService>().UnbindReceiver(this);
    auto& statics = Statics();
    // A newer component may have taken over already. If A wakes, then B, and A is destroyed
    // afterwards, instance must keep pointing to B.
    if (statics.instance == this) statics.instance = nullptr;
}

void AndroidResponse::InitSDK(const std::string& appKey, const std::string& appSecret) {
    // Repeated calls do nothing. The flag belongs to the component, so a new one sends "init" and
    // "register" again, the latter with its own node name.
    if (_androidSDKIsInit) return;
    CallHost("init", {appKey, appSecret, "LinkMode_Out"});
    CallHost("register", {node()->name()});
    if (Statics().openLog) CallHost(AndroidResponseName::OpenLog, {true});
    // Records that the calls were made; their results are not looked at.
    _androidSDKIsInit = true;
}

void AndroidResponse::CheckIsDownloaded(const std::string&, const std::string& bookCode) {
    // An answer that is not a boolean counts as not downloaded. The controller is told before this
    // method returns, unlike with the requests whose outcome comes through a callback.
    const bool downloaded = CallHost(AndroidResponseName::checkIsDownloaded, {bookCode}).boolean().value_or(false);
    if (BrenvikBook* controller = Controller()) controller->SDKCallCheckBookIsDownLoad(bookCode, downloaded);
}

void AndroidResponse::StartReader(const std::string&, const std::string& bookCode, const std::string& readType,
                                  int page) {
    // The host gets the code, not the book's name. The return value is ignored; the controller
    // learns the status from startReaderEnd.
    CallHost(AndroidResponseName::startReaderTo, {bookCode, readType, page});
}

void AndroidResponse::DownLoadBook(const std::string&, const std::string& bookCode, const std::string& readType) {
    CallHost(AndroidResponseName::startDownload, {bookCode, readType});
}

void AndroidResponse::Decompress(const std::string&, const std::string& bookCode) {
    // The outcome arrives later in decompressionBookEnd.
    CallHost(AndroidResponseName::decompress, {bookCode});
}

void AndroidResponse::GetDeviceMemorey() {
    const std::string available = TextResult(CallHost(AndroidResponseName::getAvailableMemorySize));
    const std::string total = TextResult(CallHost(AndroidResponseName::getTotalMemorySize));
    // The controller takes the total first, although the available size is asked for first. Both
    // are strings, so the compiler would not notice a swap.
    if (BrenvikBook* controller = Controller()) controller->SDKCallGetMemory(total, available);
}

std::string AndroidResponse::GetDeviceUID() { return TextResult(CallHost(AndroidResponseName::getDeviceUUID)); }

void AndroidResponse::DeleteBook(const std::string& bookCode, const std::string&) {
    CallHost(AndroidResponseName::deleteBook, {bookCode});
}

void AndroidResponse::AmpAb() {
    const AmplitudeUtil* analytics = Analytics();
    // Without analytics the key is empty, but the request is still sent.
    const json::Json experiment{{"apiKey", analytics ? analytics->GetABTestApiKey() : ""},
                                {"userId", UserMgr::Instance().UserID()},
                                {"version", Application::version()},
                                {"language", CommonSystemTool::CheckAndSetUserLanguage()}};
    CallHost(AndroidResponseName::initExperiment, {json::DumpIndented(experiment)});
}

void AndroidResponse::GetExperimentVariant() { CallHost(AndroidResponseName::getExperimentVariant, {"promote-page"}); }

void AndroidResponse::ShareCall(const std::string& shareText, const std::string& imagePath) {
    CallHost(AndroidResponseName::share, {shareText, imagePath});
}

void AndroidResponse::ShareCallUrl(const std::string& shareText, const std::string& imagePath) {
    // The same host method and argument order as ShareCall, so the host cannot tell the two apart.
    // For both, shareCallback brings the status.
    CallHost(AndroidResponseName::share, {shareText, imagePath});
}

void AndroidResponse::OnHostCallback(const std::string& method, const std::optional<std::string>& argument) {
    // Names without an argument are looked up first, and an argument sent along with one of them
    // is ignored.
    if (const auto it = NoArgumentCallbacks().find(method); it != NoArgumentCallbacks().end()) {
        if (it->second) (this->*(it->second))();
        return;
    }
    // A missing argument is passed on as empty text. The callbacks that expect an object then drop
    // it with a log line.
    if (const auto it = TextCallbacks().find(method); it != TextCallbacks().end()) {
        (this->*(it->second))(argument.value_or(""));
        return;
    }
    PicBookDebug::LogWarning("host callback ", method, " dropped: no such callback");
}

void AndroidResponse::startReaderEnd(const std::string& report) {
    const auto fields = Fields("startReaderEnd", report, {"status"});
    // Only the exact text "1" is success; "0" or "true" is passed on as false. A report without a
    // status never reaches the controller.
    if (fields && Controller()) Controller()->SDKCallStartReader((*fields)[0] == "1");
}

void AndroidResponse::decompressionBookStart() {
    const auto book = BridgeAnswers::BookBeingRead();
    if (!book.code.empty() && Analytics()) Analytics()->StartUnZip(book.name);
}

void AndroidResponse::decompressionBookEnd(const std::string& result) {
    // The book is the one named in the answer, not the one being read, so the two may differ.
    if (const auto fields = Fields("decompressionBookEnd", result, {"bookCode", "status"}))
        BridgeAnswers::AnswerDecompress((*fields)[0], (*fields)[1] == "1");
}

void AndroidResponse::readRecorderCallback(const std::string& record) {
    const auto fields = Fields("readRecorderCallback", record, {"bookCode", "bookPage"});
    if (!fields) return;
    // A page that is no whole number is reported as page 0, so the answer for the book still goes
    // out.
    BridgeAnswers::AnswerPageShown((*fields)[0], BridgeAnswers::WholeNumber((*fields)[1]).value_or(0));
}

void AndroidResponse::ReadEnd(const std::string& bookCode) {
    // Forget lets go of the result of ReadOver, so nothing here depends on how it ends.
    if (BrenvikBook* controller = Controller()) controller->ReadOver(bookCode, true).Forget();
}

void AndroidResponse::CompleteRead(const std::string& seconds) {
    const auto book = BridgeAnswers::BookBeingRead();
    // Unlike the events sent through LogForBookBeingRead, this one does not require a book code.
    if (Analytics()) Analytics()->CompleteReading(book.name, seconds, book.code, book.type);
    // Stored even when there is no analytics object.
    BridgeAnswers::StoreReadTime(seconds);
}

void AndroidResponse::QuitEvent(const std::string& seconds) {
    CommonToastTool::OpenCloseStartWaitAnim(false);
    // Read once, before the steps below, so that analytics and ReportExit name the same book even
    // if closing the settlement or sending the read-over changes which one is being read.
    const auto book = BridgeAnswers::BookBeingRead();
    BridgeAnswers::CloseSettlement();
    if (Analytics()) Analytics()->QuitConfirmed(book.name, seconds, book.code);
    BridgeAnswers::PlayBGM();
    BridgeAnswers::SendReadOverFalse();
    BridgeAnswers::StoreReadTime(seconds);
    BridgeAnswers::ReportExit(book.code);
}

void AndroidResponse::BackEvent() { LogForBookBeingRead(&AmplitudeUtil::QuitReading); }

void AndroidResponse::ContinueEvent() { LogForBookBeingRead(&AmplitudeUtil::ContinueReading_popup); }

void AndroidResponse::PlayEvent() { LogForBookBeingRead(&AmplitudeUtil::ContinueReading_inbook); }

void AndroidResponse::PauseEvent() { LogForBookBeingRead(&AmplitudeUtil::PauseReading); }

void AndroidResponse::ManuallyEvent() {
    // Sent even when no book is being read, with whatever name BookBeingRead gives. Both mode
    // callbacks use one event and differ only in its second value.
    if (Analytics()) Analytics()->SwitchMode(BridgeAnswers::BookBeingRead().name, "Manually");
}

void AndroidResponse::AutomaticallyEvent() {
    if (Analytics()) Analytics()->SwitchMode(BridgeAnswers::BookBeingRead().name, "Automatically");
}

// The callback brings no argument, so there is no book code to pass on.
void AndroidResponse::DownloadError() { RuningBehaviorStateMgr::Instance().FinishDownload(""); }

void AndroidResponse::ErrorData(const std::string& error) { PicBookDebug::Log("host error: ", error); }

void AndroidResponse::shareCallback(const std::string& info) {
    const auto fields = Fields("shareCallback", info, {"status"});
    // The same rule as for startReaderEnd: only "1" counts as shared.
    if (fields && Controller()) Controller()->ShareSdkCall((*fields)[0] == "1");
}

void AndroidResponse::onExperimentVariant(const std::string& variant) {
    const auto parsed = json::ParseJson(variant);
    // Fields is not used here because a missing "value" is allowed: an object without it still
    // reaches the controller, as empty text. Only an argument that is not an object is dropped.
    if (!parsed || !parsed->is_object()) {
        PicBookDebug::LogError("host callback onExperimentVariant dropped: not an object");
        return;
    }
    if (BrenvikBook* controller = Controller()) controller->SDKCallExperimentVariant(json::TextOf(*parsed, "value").value_or(""));
}

}  // namespace folimo
