#include "reading/player/QuarnWebView.h"

#include <algorithm>
#include <optional>

#include "framework/log/PicBookDebug.h"
#include "framework/records/PictureBooks.h"
#include "framework/ui/toast/CommonToastTool.h"
#include "net/request/NetWorkMgr.h"
#include "platform/audio/AudioSource.h"
#include "platform/json/Json.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Time.h"
#include "platform/webview/WebView.h"
#include "reading/controller/BrenvikBook.h"
#include "reading/installer/QuarnBookDownloader.h"
#include "reading/player/QuarnScript.h"
#include "reading/player/QuarnUtil.h"
#include "shell/analytics/AmplitudeEventName.h"
#include "shell/analytics/AmplitudeUtil.h"

namespace folimo {

namespace {
struct OpenPlayer {
    Ref<QuarnWebView> panel;
};
Ref<QuarnWebView>& Open() { return RuntimeStatic<OpenPlayer>::Get().panel; }

void StorePage(const std::string& bookCode, int page) {
    PlayerPrefs::SetInt("page" + bookCode, page);
    PlayerPrefs::Save();
}
}  // namespace

QuarnWebView* QuarnWebView::instance() { return Open().get(); }

std::string QuarnWebView::PageUrl() { return "file://" + (QuarnUtil::PlayerFolder() / "index.html").string(); }

void QuarnWebView::Awake() {
    UIBase::Awake();
    Open() = this;
    WebView* view = node()->GetComponentInChildren<WebView>(true);
    webview = view ? view : WebView::GetOrAdd(*node());
}

void QuarnWebView::OnDestroy() {
    UIBase::OnDestroy();
    // A newer reading's panel stays the open one.
    if (Open().get() == this) Open() = nullptr;
}

void QuarnWebView::Hide() {
    SetPageSeen(false);
    node()->SetActive(false);
}

void QuarnWebView::Show() {
    SetPageSeen(true);
    node()->SetActive(true);
}

WebViewSettings QuarnWebView::PlayerSettings() {
    WebViewSettings settings;
    settings.javaScript = true;
    settings.fileAccess = true;
    settings.fileAccessFromFileUrls = true;
    settings.fileRoot = QuarnUtil::PlayerFolder();
    return settings;
}

void QuarnWebView::LoadPage(WebView& view) {
    readyBy_ = Time::realtimeSinceStartup() + kReadyWait;
    view.Load(PageUrl());
}

void QuarnWebView::HearPage(WebView& view) {
    view.OnPageStarted.AddListener([](const std::string&) { PicBookDebug::Log("player page started"); });
    view.OnPageFinished.AddListener([&view](const std::string&) { view.EvaluateJavaScript(QuarnUtil::StartScript()); });
    view.OnPageErrorReceived.AddListener([this](int code, const std::string&) {
        PageFailed("load error " + std::to_string(code));
    });
    view.OnHttpErrorReceived.AddListener([this](int status, const std::string&) {
        PageFailed("HTTP status " + std::to_string(status));
    });
}

AudioSource* QuarnWebView::Source() { return node()->GetOrAddComponent<AudioSource>(); }

void QuarnWebView::Update() {
    if (needDestroy) {
        needDestroy = false;
        // A panel a newer reading replaced leaves that reading's sign-in handler and its place alone.
        if (Open().get() == this) {
            if (!QuarnUtil::instance().needRestore) QuarnUtil::UnRegisterLoginOverInQuarn();
            Open() = nullptr;
        }
        Node::Destroy(node());
        return;
    }
    if (needExit) {
        needExit = false;
        EndReading(false);
        needDestroy = true;
    }
    if (needPlayEnd) {
        needPlayEnd = false;
        EndReading(true);
        needDestroy = true;
    }
    if (readyBy_ > 0 && Time::realtimeSinceStartup() >= readyBy_) PageFailed("no \"ready\" in time");
    if (Open().get() == this) QuarnUtil::Update();
}

// A book the app no longer knows still ends its reading under the code it was opened with.
void QuarnWebView::EndReading(bool finished) {
    const auto book = QuarnUtil::CurrentBook();
    const std::string code = book ? book->bookCode.value_or("") : QuarnUtil::instance().bookCode;
    const std::string name = book ? book->bookName.value_or("") : "";
    AmplitudeUtil* analytics = AmplitudeUtil::Instance();
    BrenvikBook* controller = BrenvikBook::Instance();
    if (book && analytics && finished)
        analytics->CompleteReading(name, std::to_string(readSeconds), code, book->GetBookType());
    if (book && !finished)
        QuarnUtil::ProcessAmplitude(std::string(AmplitudeEventName::QuarnBookExit),
                                    json::Json{{std::string(AmplitudeEventName::BookName), name},
                                               {"Page ID", endPage},
                                               {std::string(AmplitudeEventName::Time_Reading), std::to_string(readSeconds)}});
    if (controller) controller->ReadOver(code, finished).Forget();
    if (book && analytics) analytics->QuitReading(name);
    // Pages count from 1, and the page opens at the one left: a page that is no number opens at the start.
    StorePage(finished ? QuarnUtil::instance().bookCode : code, finished ? 0 : std::max(WholeNumber(endPage) - 1, 0));
}

void QuarnWebView::Dispatch(const WebViewMessage& message) {
    const std::string& name = message.path;
    const std::string& bookCode = QuarnUtil::instance().bookCode;
    if (name == "exit" || name == "playEnd") {
        if (name == "exit") endPage = ArgumentOf(message.args, "page");
        if (const std::string time = ArgumentOf(message.args, "time"); !time.empty()) readSeconds = WholeNumber(time);
        QuarnBookDownloader::SetBvBookReadTime(bookCode, readSeconds);
        if (name == "playEnd") {
            needPlayEnd = true;
            return;
        }
        OnExitHeard();
        NetWorkMgr::Instance().ExitReadingReport(bookCode, WholeNumber(endPage), readSeconds).Forget();
        needExit = true;
    } else if (name == "ready") {
        if (failed_) return;
        readyBy_ = 0;
        CommonToastTool::OpenCloseStartWaitAnim(false);
        SetPageSeen(true);
    } else if (name == "amplitude") {
        const std::string data = ArgumentOf(message.args, "data");
        std::optional<json::Json> parsed;
        if (!data.empty()) parsed = json::ParseJson(data);
        if (parsed && !parsed->is_object()) parsed.reset();
        if (!data.empty() && !parsed) PicBookDebug::LogWarning("player analytics without readable data");
        QuarnUtil::ProcessAmplitude(ArgumentOf(message.args, "event"), parsed);
    } else if (name == "record") {
        QuarnUtil::ProcessRecord(ArgumentOf(message.args, "filename"), ArgumentOf(message.args, "action"), Source());
    } else if (name == "mic") {
        QuarnUtil::ProcessMicPermission(ArgumentOf(message.args, "action"));
    } else if (name != "treasure") {
        const FuncInfo::Action process = [name](const FuncInfo::Param& args) { QuarnUtil::ProcessMessage(name, args); };
        if (BrenvikBook* controller = BrenvikBook::Instance())
            controller->RunFuncInMainThread(process, message.args);
        else
            process(message.args);
    }
}

void QuarnWebView::PageFailed(std::string_view why) {
    if (failed_ || needDestroy) return;
    failed_ = true;
    readyBy_ = 0;
    PicBookDebug::LogError("the player page failed: ", why);
    CommonToastTool::ShowCommToastByKey("PB_OPEN_FAIL");
    if (BrenvikBook* controller = BrenvikBook::Instance())
        controller->ReadOver(QuarnUtil::instance().bookCode, false).Forget();
    else
        CommonToastTool::OpenCloseStartWaitAnim(false);
    needDestroy = true;
}

}  // namespace folimo
