/*
 * Carries state and calls between the player page and the app through one shared object. Opening a
 * book fills its fields, StartScript turns them into globals for the page, the Process methods act
 * on what the page sends, and CallJS carries answers back. A guest who taps favourite is led
 * through a sign-up: needRestore marks that detour, and the sign-in events either save the
 * favourite or give it up. Microphone answers are stored first and told to the page by Update,
 * which must therefore be called repeatedly.
 */
#include "reading/player/QuarnUtil.h"

#include <string_view>
#include <utility>
#include <vector>

#include "accounts/login/CreatAccountLogic.h"
#include "engagement/guide/GuideManager.h"
#include "framework/core/LogicMgr.h"
#include "framework/event/BrenvikEventManager.h"
#include "framework/event/BrenvikEventName.h"
#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "home/mybooks/MybooksLogic.h"
#include "net/session/UserMgr.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MicrophoneRecorder.h"
#include "platform/runtime/Runtime.h"
#include "platform/webview/WebView.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/player/QuarnScript.h"
#include "reading/player/QuarnWebView.h"
#include "reading/state/RuningBehaviorStateMgr.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
// What a recording may be: five minutes, and loud enough to hear back.
constexpr double kMaxRecordSeconds = 300;
constexpr float kRecordVolume = 5;
// The source of the favourite events sent from the player.
constexpr std::string_view kFavouriteSource = "Reading Page";

template <class T>
T* Logic() {
    return LogicMgr::Instance().GetLogicObjectByType<T>();
}

std::filesystem::path RecordingsFolder() { return QuarnUtil::PlayerFolder() / "recordings"; }

std::string BookNameBeingRead() {
    const auto book = RuningBehaviorStateMgr::Instance().GetReadingBookData();
    return book ? book->bookName.value_or("") : "";
}

// The function runs before this returns, or not at all without analytics, which is why
// ProcessAmplitude may capture its locals by reference.
void Analytics(const std::function<void(AmplitudeUtil&)>& log) {
    if (AmplitudeUtil* analytics = AmplitudeUtil::Instance()) log(*analytics);
}

// Built afresh for registering and unregistering, so the method and object must be the same pair
// each time for the handler to be found again.
BrenvikEventHandle LoginOverHandle() {
    return BrenvikEventHandle::Of<&QuarnUtil::OnLoginOverInQuarn>(&QuarnUtil::instance());
}

// Registered at most once, however often asked: a handler registered twice would run twice.
void RegisterOnce(std::string_view event, const BrenvikEventHandle& handle) {
    auto& bus = BrenvikEventManager::Instance();
    bus.UnRegisterEventMessage(event, handle);
    bus.RegisterEventMessage(event, handle);
}
}  // namespace

QuarnUtil& QuarnUtil::instance() { return RuntimeStatic<QuarnUtil>::Get(); }

std::filesystem::path QuarnUtil::PlayerFolder() {
    return Runtime::Require().persistentDataPath() / QuarnWebView::destPath / "web-mobile";
}

// Prefers the book in the reading state and otherwise looks it up by the stored code. The result
// may be null, and RestoreBook passes it on as it is.
std::shared_ptr<PictureBooks> QuarnUtil::CurrentBook() {
    if (auto book = RuningBehaviorStateMgr::Instance().GetReadingBookData()) return book;
    BrenvikBook* controller = BrenvikBook::Instance();
    return controller ? controller->FindBookItem(instance().bookCode) : nullptr;
}

std::string QuarnUtil::StartScript() {
    const QuarnUtil& q = instance();
    const bool chinese = GuideManager::Instance().LangType() == GuideConstant::LangType::Chinese;
    // Texts go through JsString, because a quote in a book name would otherwise end the literal
    // and break the whole script. The numbers are written bare, and any favoriteStatus other than
    // 1 becomes 0.
    return "window.picturebookId = " + JsString(q.bookId) + "; window.bookName = " + JsString(q.bookName) +
           "; window.bookCode = " + JsString(q.bookCode) + "; window.appVersion = " + JsString(q.appVersion) +
           "; window.appRootPath = " + JsString(Runtime::Require().persistentDataPath().string()) +
           "; window.needLoadBook = true; window.lang = " + JsString(chinese ? "Chinese" : "English") +
           "; window.jumpPage = " + std::to_string(q.startPage) +
           "; window.favoriteStatus = " + std::to_string(q.favoriteStatus == 1 ? 1 : 0) + ";";
}

// Without a view the call is dropped, and only the part before the first bracket is logged:
// "window.f(1);" appears as "window.f", without its argument.
void QuarnUtil::CallJS(const std::string& script) {
    WebView* view = instance().webview.get();
    if (!view) {
        PicBookDebug::Log("no player page to call: ", script.substr(0, script.find('(')));
        return;
    }
    view->EvaluateJavaScript(script);
}

void QuarnUtil::ProcessMessage(const std::string& name, const Args& args) {
    if (name != "favorite") return;
    const std::string isFavorite = ArgumentOf(args, "isFavorite");
    QuarnWebView* panel = QuarnWebView::instance();
    if (panel) {
        // Noted before the sign-up check, as that branch makes the panel exit and the page and
        // time would otherwise be lost.
        panel->endPage = ArgumentOf(args, "page");
        panel->readSeconds = WholeNumber(ArgumentOf(args, "time"));
    }
    // Only adding a favourite needs an account; a guest's removal goes straight to SetFavorite.
    if (isFavorite == "1" && !UserMgr::Instance().IsAccountUser()) {
        ClassExtent::openUI(&instance(), UILayoutConstants::CreatAccountNewPath, UILayoutConstants::CreatAccountNewName);
        if (auto* signUp = Logic<CreatAccountLogic>()) signUp->RegisterSource = AmplitudeEventName::RegisterSource5;
        // Read by OnLoginOverInQuarn to save the favourite and by OpenPlayer to keep the existing
        // registration. OpenPlayer or OnSignInAbandoned clears it.
        instance().needRestore = true;
        // Leaving the sign-up without signing in gives the reopening up.
        RegisterOnce(BrenvikEventName::CloseSignOrCreate, AbandonedHandle());
        if (panel) panel->needExit = true;
        return;
    }
    // The null callback makes SetFavorite tell the page itself.
    SetFavorite(instance().bookCode, isFavorite == "1", nullptr);
}

// Reading events known by name get their own calls, with the book name taken from the reading
// state; the rest go out as custom events under the page's name.
void QuarnUtil::ProcessAmplitude(const std::string& name, const std::optional<json::Json>& data) {
    // The app logs its own forms of these.
    if (name == AmplitudeEventName::QuitReading || name == AmplitudeEventName::QuitConfirmed ||
        name == AmplitudeEventName::CompleteReading)
        return;
    if (name == AmplitudeEventName::ContinueReading_popup)
        return Analytics([](AmplitudeUtil& a) { a.ContinueReading_popup(BookNameBeingRead()); });
    if (name == AmplitudeEventName::ContinueReading_inbook)
        return Analytics([](AmplitudeUtil& a) { a.ContinueReading_inbook(BookNameBeingRead()); });
    if (name == AmplitudeEventName::PauseReading)
        return Analytics([](AmplitudeUtil& a) { a.PauseReading(BookNameBeingRead()); });
    if (name == AmplitudeEventName::SwitchMode) {
        // Missing data or any value other than "YES" counts as manual.
        const bool automatic = data && json::TextOf(*data, "isAuto") == std::optional<std::string>("YES");
        return Analytics([automatic](AmplitudeUtil& a) {
            a.SwitchMode(BookNameBeingRead(), automatic ? "Automatically" : "Manually");
        });
    }
    // The properties are sent as text. Where TextOf gives none, null becomes "" and anything else
    // its compact JSON. Data that is no object leaves the event without properties.
    json::Json props = json::Json::object();
    if (data && data->is_object())
        for (const auto& [key, value] : data->items())
            props[key] = json::TextOf(value).value_or(value.is_null() ? std::string() : json::DumpCompact(value));
    Analytics([&name, &props](AmplitudeUtil& a) { a.CustomAmplitudeEvent(name, std::move(props)); });
}

// currClip is the take held in memory: start drops it, stop fills it, play loads it from the file
// if it is missing, and stop_play lets it go again.
void QuarnUtil::ProcessRecord(const std::string& filename, const std::string& action, AudioSource* source) {
    QuarnUtil& q = instance();
    auto& recorder = Runtime::Require().Service<MicrophoneRecorder>();
    if (action == "start") {
        q.currClip.reset();
        recorder.volume = kRecordVolume;
        recorder.Start(kMaxRecordSeconds);
    } else if (action == "stop") {
        // The page hears that the recording finished only if a clip was really saved.
        if (auto clip = recorder.StopAndSave(RecordingsFolder(), filename)) {
            q.currClip = std::move(clip);
            CallJS("window.onAudioRecordFinished();");
        }
    } else if (action == "play") {
        q.isRecordPlaying = true;
        if (!q.currClip) q.currClip = MicrophoneRecorder::Load(RecordingsFolder(), filename);
        if (q.currClip && source) {
            source->clip = q.currClip;
            source->Play();
        }
        Analytics([](AmplitudeUtil& a) { a.SetAmplitudeEvent(AmplitudeEventName::PlayRecord); });
    } else if (action == "pause_play") {
        // Without a clip or a source there is nothing to pause, so isRecordPlaying keeps its
        // value.
        if (!q.currClip || !source) return;
        q.isRecordPlaying = false;
        source->Pause();
    } else if (action == "resume_play") {
        if (!q.currClip || !source) return;
        q.isRecordPlaying = true;
        // A source that cannot be resumed is started with Play instead.
        if (!source->UnPause()) source->Play();
    } else if (action == "stop_play") {
        if (!q.currClip) return;
        q.isRecordPlaying = false;
        if (source) source->Stop();
        q.currClip.reset();
    } else if (action == "shutdown") {
        // Ends a recording without telling the page and without keeping the clip in memory, unlike
        // stop.
        recorder.StopAndSave(RecordingsFolder(), filename);
    }
}

// A check is answered at once. A request or a trip to the settings is only started here, and
// Update tells the page the outcome later.
void QuarnUtil::ProcessMicPermission(const std::string& action) {
    auto& permission = Runtime::Require().Service<MicrophonePermission>();
    if (action == "check") {
        CallJS("window.onCheckMicPermission(" + std::to_string(static_cast<int>(permission.State())) + ");");
        return;
    }
    if (action != "request" && action != "setting") return;
    QuarnUtil& q = instance();
    // Each request gets its own number, so a late answer to request 1 is ignored by Answered once
    // request 2 has begun.
    const int request = ++q.micRequest_;
    // Cleared before Request and not after it, so an answer given during that call is not lost.
    q.micAnswer_.reset();
    // A denial changes no state, so the page hears the answer itself, not only a change.
    permission.Request([request](PermissionState state) { instance().Answered(request, state); });
    q.currPer = permission.State();
    q.isRequestingMicPermission = true;
    if (action == "setting") permission.OpenSettings();
}

void QuarnUtil::Answered(int request, PermissionState state) {
    if (request == micRequest_) micAnswer_ = state;
}

// Waits for either a changed state or a stored answer. If the state was denied and is denied
// again, nothing changes, but the answer still ends the wait.
void QuarnUtil::Update() {
    QuarnUtil& q = instance();
    if (!q.isRequestingMicPermission) return;
    const PermissionState now = Runtime::Require().Service<MicrophonePermission>().State();
    if (now == q.currPer && !q.micAnswer_) return;
    // A changed state wins over the stored answer. If the state is unchanged, the check above has
    // made sure that an answer exists.
    const PermissionState told = now != q.currPer ? now : *q.micAnswer_;
    // Lowered before the page is called, so one request leads to one answer.
    q.isRequestingMicPermission = false;
    q.micAnswer_.reset();
    q.currPer = told;
    CallJS("window.onRequestMicPermission(" + std::to_string(static_cast<int>(told)) + ");");
}

// A callback replaces the page's notice for a like, and it is called only on success. A removal
// tells the page with or without a callback.
void QuarnUtil::SetFavorite(const std::string& bookCode, bool like, std::function<void(bool)> callback) {
    auto* mybooks = Logic<MybooksLogic>();
    if (!mybooks) {
        PicBookDebug::LogError("no My books module: the favourite of ", bookCode, " is not saved");
        return;
    }
    const auto saved = [like, callback = std::move(callback)](bool ok) {
        // A favourite that was not saved leaves the page as it is.
        if (!ok) return;
        if (callback) callback(true);
        if (like && !callback) CallJS("window.onFavoriteStatusChanged(1,1);");
        if (!like) CallJS("window.onFavoriteStatusChanged(0,1);");
    };
    if (like)
        mybooks->PostLikeBook(bookCode, saved);
    else
        mybooks->RemoveLikes({bookCode}, saved);
    // Logged when the request is made, without waiting to learn whether it was saved.
    Analytics([like](AmplitudeUtil& a) {
        a.LikeBookRecord(like ? AmplitudeEventName::AddToFavorites : AmplitudeEventName::DeleteFromFavorites,
                         kFavouriteSource);
    });
}

void QuarnUtil::RestoreBook() {
    const QuarnUtil& q = instance();
    // bookId holds the story name that EnterBook expects third. needRestore may still be set here,
    // and OpenPlayer clears it once the panel is made.
    QuarnBookDownloader::EnterBook(q.bookName, q.bookCode, q.bookId, CurrentBook());
}

BrenvikEventHandle QuarnUtil::AbandonedHandle() { return BrenvikEventHandle::Of<&QuarnUtil::OnSignInAbandoned>(&instance()); }

void QuarnUtil::RegisterLoginOverInQuarn() { RegisterOnce(BrenvikEventName::LikeToSignSuc, LoginOverHandle()); }

void QuarnUtil::UnRegisterLoginOverInQuarn() {
    auto& bus = BrenvikEventManager::Instance();
    bus.UnRegisterEventMessage(BrenvikEventName::LikeToSignSuc, LoginOverHandle());
    bus.UnRegisterEventMessage(BrenvikEventName::CloseSignOrCreate, AbandonedHandle());
}

void QuarnUtil::OnLoginOverInQuarn(const EventParamsPtr&) {
    // Only the sign-in this player's favourite button started saves the favourite.
    if (!needRestore) return;
    // The sign-in has succeeded, so the closing of its panel must no longer count as giving up,
    // which would clear needRestore.
    BrenvikEventManager::Instance().UnRegisterEventMessage(BrenvikEventName::CloseSignOrCreate, AbandonedHandle());
    // Passing a callback makes SetFavorite open this panel instead of calling the page, which was
    // told to exit when the sign-up opened.
    const auto saved = [](bool) {
        ClassExtent::openUI(&instance(), UILayoutConstants::VipLikeBookSucPath, UILayoutConstants::VipLikeBookSucName);
    };
    SetFavorite(bookCode, true, saved);
}

void QuarnUtil::OnSignInAbandoned(const EventParamsPtr&) {
    // A later sign-in then saves no favourite, and the next OpenPlayer registers its handler
    // afresh.
    needRestore = false;
    // The player is gone by now; a new reading registers again.
    if (!QuarnWebView::instance()) UnRegisterLoginOverInQuarn();
}

}  // namespace folimo
