/*
 * Turns the app's calls into events for two clients: analytics, which gets JSON properties, and
 * attribution, which gets a list of text pairs for a smaller set of events. Awake configures and
 * starts analytics, sends the first event and then sets isInit, which InitAmpAB waits for before
 * it starts the experiment through BrenvikBook. SetABTestValue stores the variant, and the stored
 * value decides which of the two promotion pages built in Awake is handed out. Most other methods
 * are one-line mappings from arguments to property keys.
 */
#include "shell/analytics/AmplitudeUtil.h"

#include <initializer_list>
#include <utility>

#include "framework/log/PicBookDebug.h"
#include "framework/tools/CommonSystemTool.h"
#include "framework/records/PictureBooks.h"
#include "net/session/UserMgr.h"
#include "net/startup/RequestUtil.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/analytics/AttributionClient.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"
#include "reading/controller/BrenvikBook.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/FirstOpenMarker.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(AmplitudeUtil);

namespace {
using E = AmplitudeEventName;
using Pairs = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Does not own the component: Awake fills the pointer and OnDestroy clears it.
struct InstanceCell {
    AmplitudeUtil* instance = nullptr;
};

// In seconds.
constexpr double kVariantFetchDelay = 4.0;

AnalyticsClient& Analytics() { return Runtime::Require().Service<AnalyticsClient>(); }

// Copies every key and value into the JSON object, so the views need to live only for the call.
// All values become text; events that need a number go through CustomAmplitudeEvent.
void Log(std::string_view event, Pairs properties = {}) {
    json::Json props = json::Json::object();
    for (const auto& [key, value] : properties) props[std::string(key)] = std::string(value);
    Analytics().LogEvent(event, std::move(props));
}

// Keeps the pairs as a list in the given order, where Log builds an object; a repeated key would
// stay twice here but once there.
void Attribute(std::string_view event, Pairs values = {}) {
    AttributionClient::Values texts;
    for (const auto& [key, value] : values) texts.emplace_back(key, value);
    Runtime::Require().Service<AttributionClient>().LogEvent(event, texts);
}

// The promotion page: the host's "/core-h5/frontH5" with the work and the channel.
std::string PromotionPage(const Settings& settings, int workId) {
    // The host setting must not end in a slash, as the path brings its own. The channel is encoded
    // because an "&" in it would start a new parameter; the id is a plain number, so 10 gives
    // "workId=10".
    return settings.GetString("promotion_page_host") + "/core-h5/frontH5?workId=" + std::to_string(workId) +
           "&channel=" + CommonSystemTool::UrlEncode(settings.GetString("promotion_channel"));
}
}  // namespace

// Null before Awake and again after OnDestroy, so callers check it on each use.
AmplitudeUtil* AmplitudeUtil::Instance() { return RuntimeStatic<InstanceCell>::Get().instance; }

// The order matters: address, logging and session tracking are set before Init so that the client
// starts with them, and the COPPA control is switched on before the first event is logged.
void AmplitudeUtil::Awake() {
    const Settings& settings = Runtime::Require().settings();
    AmpABTestApiKey = settings.GetString("experiment_client_key");
    abTestURl_1 = PromotionPage(settings, 10);
    abTestURl_2 = PromotionPage(settings, 8);
    RuntimeStatic<InstanceCell>::Get().instance = this;

    AnalyticsClient& client = Analytics();
    client.SetServerUrl(settings.GetString("analytics_server_url"));
    // The client's console lines follow the app's own log switch.
    client.SetLogging(PicBookDebug::IsDebug());
    client.SetTrackingSessionEvents(true);
    client.Init(settings.GetString("analytics_api_key"));
    client.EnableCoppaControl();

    SetAmplitudeEvent(E::AppOpen);
    Attribute(E::AppOpen);
    KeepFirstOpenMarker();
    // Last, because it releases InitAmpAB, which must not run before the keys, pages and client
    // are set up.
    isInit = true;
}

// Clears the cell only while it still points here; if a newer component has taken it over, that
// one stays reachable.
void AmplitudeUtil::OnDestroy() {
    auto& cell = RuntimeStatic<InstanceCell>::Get();
    if (cell.instance == this) cell.instance = nullptr;
}

void AmplitudeUtil::SetUserId(const std::string& userId) { Analytics().SetUserId(userId); }

void AmplitudeUtil::SetAmplitudeEvent(std::string_view eventName) { Analytics().LogEvent(eventName); }

// Takes the object by value and moves it on, so a caller that moves its own in avoids a copy.
// Values may be other than text, such as the run length at quit.
void AmplitudeUtil::CustomAmplitudeEvent(std::string_view eventName, json::Json eventProps) {
    Analytics().LogEvent(eventName, std::move(eventProps));
}

Task<> AmplitudeUtil::InitAmpAB() {
    // Taken before the first suspension. The lambda below reads a member through `this`, and the
    // token ends the wait when the component is destroyed.
    const CancellationToken ct = destroyCancellationToken();
    auto started = [this] { return isInit; };
    co_await WaitUntil(started, ct);
    if (BrenvikBook* book = BrenvikBook::Instance())
        book->AmpAB();
    else
        PicBookDebug::LogWarning("no book controller: the experiment does not start");
    // Runs even after the warning above: the controller is looked up again after the delay and may
    // exist by then.
    FetchVariant(ct).Forget();
}

Task<> AmplitudeUtil::FetchVariant(CancellationToken ct) {
    co_await Delay(kVariantFetchDelay, true, ct);
    // Looked up afresh, since a pointer from before the delay could be stale. The variant is not
    // returned here; SetABTestValue is what stores it.
    if (BrenvikBook* book = BrenvikBook::Instance()) book->GetExperimentVariant();
}

// The value is stored before the flag is raised, so code that reacts to the flag reads the new
// variant. With "h52" GetABTestUrl gives the page for work 8, with "h51" the one for work 10.
void AmplitudeUtil::SetABTestValue(const std::string& value) {
    abTestValue = value;
    RequestUtil::Instance().SetDataOk("KAmpABOk", true);
}

void AmplitudeUtil::OpenBookCover(std::string_view bookName, std::string_view page, std::string_view bookId,
                                  std::string_view purpoose, std::string_view origin) {
    Log(E::OpenBookCover, {{E::Source, page}, {E::BookName, bookName}, {E::Purpose, purpoose}, {E::Origin, origin}});
    Attribute(E::OpenBookCover, {{E::BookId, bookId}, {E::Source, page}});
}

void AmplitudeUtil::DownloadStart(std::string_view bookName, std::string_view origin) {
    Log(E::DownloadStart, {{E::BookName, bookName}, {E::Origin, origin}});
}

// Analytics gets the name and origin, attribution only the id; the failure and start-of-reading
// methods split them the same way.
void AmplitudeUtil::DownloadSucceed(std::string_view bookName, std::string_view bookId, std::string_view origin) {
    Log(E::Downloadsucceed, {{E::BookName, bookName}, {E::Origin, origin}});
    Attribute(E::Downloadsucceed, {{E::BookId, bookId}});
}

void AmplitudeUtil::DownloadFailed(std::string_view bookName, std::string_view bookId, std::string_view origin) {
    Log(E::Downloadfailed, {{E::BookName, bookName}, {E::Origin, origin}});
    Attribute(E::Downloadfailed, {{E::BookId, bookId}});
}

void AmplitudeUtil::StartReading(std::string_view bookName, std::string_view bookId, std::string_view origin) {
    Log(E::StartReading, {{E::BookName, bookName}, {E::Origin, origin}});
    Attribute(E::StartReading, {{E::BookId, bookId}});
}

void AmplitudeUtil::ContinueReading_popup(std::string_view bookName) {
    Log(E::ContinueReading_popup, {{E::BookName, bookName}});
}

void AmplitudeUtil::ContinueReading_inbook(std::string_view bookName) {
    Log(E::ContinueReading_inbook, {{E::BookName, bookName}});
}

void AmplitudeUtil::PauseReading(std::string_view bookName) { Log(E::PauseReading, {{E::BookName, bookName}}); }

void AmplitudeUtil::SwitchMode(std::string_view bookName, std::string_view mode) {
    Log(E::SwitchMode, {{E::BookName, bookName}, {E::Mode, mode}});
}

void AmplitudeUtil::QuitReading(std::string_view bookName) { Log(E::QuitReading, {{E::BookName, bookName}}); }

// The time is text made by the caller and is passed on unchanged to both clients, so its unit is
// the caller's choice.
void AmplitudeUtil::QuitConfirmed(std::string_view bookName, std::string_view time, std::string_view bookId) {
    Log(E::QuitConfirmed, {{E::BookName, bookName}, {E::Time_Reading, time}});
    Attribute(E::QuitConfirmed, {{E::BookId, bookId}, {E::Time_Reading, time}});
}

void AmplitudeUtil::CompleteReading(std::string_view bookName, std::string_view time, std::string_view bookId,
                                    std::string_view origin) {
    Log(E::CompleteReading, {{E::BookName, bookName}, {E::Time_Reading, time}, {E::Origin, origin}});
    Attribute(E::CompleteReading, {{E::BookId, bookId}, {E::Time_Reading, time}});
}

void AmplitudeUtil::ReadAgain(const PictureBooks& book) {
    // Every type except BOOK_TYPE_MIREL counts as "Original", including types added later.
    const std::string_view origin = book.bookType != PictureBooks::BOOK_TYPE_MIREL ? "Original" : "Third-party";
    // A book without a name is sent with an empty one. What value_or returns lives until the end
    // of this statement, and Log has copied it by then; a view of it kept in a local would dangle.
    Log(E::ReadAgain, {{E::BookName, book.bookName.value_or("")}, {E::Origin, origin}});
}

void AmplitudeUtil::SendExhibitionData(std::string_view bookName, std::string_view page) {
    Log(E::Exhibition, {{E::BookName, bookName}, {E::Source, page}});
}

// The caller chooses the event, so one method serves both adding and removing a favorite.
void AmplitudeUtil::LikeBookRecord(std::string_view eventName, std::string_view page) {
    Log(eventName, {{E::Source, page}});
}

void AmplitudeUtil::EnterHome(std::string_view path) { Log(E::EnterHomepage, {{E::Source, path}}); }

void AmplitudeUtil::OpenTab(std::string_view page, std::string_view tabId) {
    Log(E::OpenTab, {{E::Source, page}, {E::TabID, tabId}});
}

// Same event as OpenTab above, but with the tab's name in place of page and id.
void AmplitudeUtil::MainOpenTab(std::string_view name) { Log(E::OpenTab, {{E::TabName, name}}); }

void AmplitudeUtil::ClickAdsEvent(std::string_view name) { Log(E::EnterAdPopup, {{E::AdName, name}}); }

void AmplitudeUtil::EnterOperatingActivity(std::string_view name) {
    Log(E::EnterOperatingActivity, {{E::OperatingActivityName, name}});
}

void AmplitudeUtil::EnterCollection(std::string_view name) { Log(E::EnterCollection, {{E::CollectionName, name}}); }

void AmplitudeUtil::EnterViewReports(std::string_view page) { Log(E::EnterReportView, {{E::Source, page}}); }

// The count is sent as text: 12 becomes "12".
void AmplitudeUtil::AtlasClickTab(std::string_view typeName, int getCount) {
    Log(E::Clickpokedextypebutton, {{E::TypeName, typeName}, {E::Number, std::to_string(getCount)}});
}

void AmplitudeUtil::AtlasTypeGetNumber(int getNumber) {
    Log(E::CollectAllCategories, {{E::Number, std::to_string(getNumber)}});
}

void AmplitudeUtil::ClickAgree(std::string_view source) { Log(E::ClickAgree, {{E::Source, source}}); }

void AmplitudeUtil::ClickCancel(std::string_view source) { Log(E::ClickCancel, {{E::Source, source}}); }

void AmplitudeUtil::ClosePrivacyPolicyPopup(std::string_view source) {
    Log(E::ClosePrivacyPolicyPopup, {{E::Source, source}});
}

void AmplitudeUtil::RegisterSuccess(std::string_view source) {
    Log(E::CreateAccountSuccessfully, {{E::Source, source}});
}

void AmplitudeUtil::SetAgeSuccessfullly(std::string_view age) { Log(E::SetAgeSuccessfully, {{E::UserAge, age}}); }

// The gender goes under the key "Type", the same text RewardPopsUp uses for its own value.
void AmplitudeUtil::SetGenderSuccessfully(std::string_view gender) {
    Log(E::SetGenderSuccessfully, {{E::UserGender, gender}});
}

void AmplitudeUtil::ClassLeads(std::string_view name) { Log(E::ClassLeads, {{E::Source, name}}); }

void AmplitudeUtil::RewardPopsUp(std::string_view type) { Log(E::RewardPopsUP, {{E::Type, type}}); }

// The account state is read at the moment of the call, so a visitor who registers later stays a
// visitor in this event.
void AmplitudeUtil::LiuziSend() {
    Log(E::LiuziSend, {{"User type", UserMgr::Instance().IsAccountUser() ? "Registers" : "Visitors"}});
}

}  // namespace folimo
