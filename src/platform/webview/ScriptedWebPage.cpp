/*
 * Plays web pages without an engine, for runs that need only their behaviour. A load or script
 * call is recorded, and its outcome is queued on the service as a closure bound to the page. The
 * service runs these closures when a frame begins, and they report through the page's events.
 * Pages keep a reference to the service, so it must outlive them.
 */
#include "platform/webview/ScriptedWebPage.h"

#include <algorithm>

namespace folimo {

namespace {
// The pointer leads into the list, so callers copy the value before queueing it. With a duplicate
// address the first entry wins.
const int* StatusOf(const std::vector<std::pair<std::string, int>>& list, const std::string& url) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.first == url; });
    return it == list.end() ? nullptr : &it->second;
}
}  // namespace

ScriptedWebPage::ScriptedWebPage(ScriptedWebViews& owner) : owner_(owner) { owner_.pages_.push_back(this); }

ScriptedWebPage::~ScriptedWebPage() { owner_.Forget(this); }

void ScriptedWebPage::Load(const std::string& url) {
    loads.push_back(url);
    appUrl_ = url;
    url_ = url;
    QueueLoad();
}

void ScriptedWebPage::QueueLoad() {
    loaded_ = false;
    readySent_ = false;
    // Checked first, so an address in both lists reports the load error alone, even with
    // finishLoads off. loaded_ stays false, which holds back the ready message.
    if (const int* code = StatusOf(owner_.failingLoads, url_)) {
        owner_.Queue(this, [code = *code](ScriptedWebPage& p) { p.FailLoad(code, "scripted load error"); });
        return;
    }
    const int* status = StatusOf(owner_.httpErrors, url_);
    // An HTTP error is reported even with finishLoads off; any other load then stays unfinished
    // until FinishLoad is called.
    if (!status && !owner_.finishLoads) return;
    owner_.Queue(this, [status = status ? *status : 0](ScriptedWebPage& p) {
        if (p.events_) {
            p.events_->PageStarted(p.url_);
            p.events_->PageProgress(1);
        }
        if (status) p.FailHttp(status);
        p.FinishLoad();
    });
}

void ScriptedWebPage::EvaluateJavaScript(const std::string& script, ScriptDone done) {
    scripts.push_back(script);
    if (loaded_ && !readySent_ && owner_.answerReady && (!schemes.empty() || !bridges.empty())) {
        readySent_ = true;
        const std::string scheme = bridges.empty() ? schemes.front() : bridges.front();
        owner_.Queue(this, [scheme](ScriptedWebPage& p) { p.Send(scheme + "://ready"); });
    }
    if (!done) return;
    // Answered later, as a page answers.
    owner_.Queue(this, [script, done = std::move(done)](ScriptedWebPage& p) {
        done(p.answerScript ? p.answerScript(script) : std::nullopt);
    });
}

void ScriptedWebPage::AddUrlScheme(const std::string& scheme) { schemes.push_back(scheme); }

void ScriptedWebPage::AddScriptBridge(const std::string& name) { bridges.push_back(name); }

void ScriptedWebPage::Place(const WebViewFrame& frame, double alpha, bool visible) {
    if (frames.empty() || frames.back() != frame) frames.push_back(frame);
    alpha_ = alpha;
    visible_ = visible;
}

void ScriptedWebPage::FinishLoad() {
    // Set before the event, so a script run from a PageFinished handler already counts as coming
    // after the load.
    loaded_ = true;
    if (events_) events_->PageFinished(url_);
}

void ScriptedWebPage::FailLoad(int code, const std::string& message) {
    if (events_) events_->PageError(code, message);
}

void ScriptedWebPage::FailHttp(int status) {
    if (events_) events_->HttpError(status, url_);
}

void ScriptedWebPage::Navigate(const std::string& url) {
    if (auto message = WebViewMessage::Parse(url);
        message && std::find(schemes.begin(), schemes.end(), message->scheme) != schemes.end()) {
        if (events_ && Trusted()) events_->MessageReceived(*message);
        return;
    }
    // appUrl_ stays behind, so Trusted() turns false and messages are dropped until the two
    // addresses match again.
    url_ = url;
    QueueLoad();
}

void ScriptedWebPage::Send(const std::string& url) {
    if (bridges.empty()) return Navigate(url);
    if (events_ && Trusted()) events_->BridgeTextReceived(url);
}

void ScriptedWebPage::RequestClose() {
    if (events_) events_->ShouldClose();
}

std::unique_ptr<WebViewService> WebViewService::CreateDefault(Runtime&) { return std::make_unique<ScriptedWebViews>(); }

std::unique_ptr<WebPage> ScriptedWebViews::CreatePage() { return std::make_unique<ScriptedWebPage>(*this); }

void ScriptedWebViews::OnFrameBegin() {
    // Events queued while these run wait for the next frame.
    running_.swap(pending_);
    for (std::size_t i = 0; i < running_.size(); ++i)
        if (ScriptedWebPage* page = running_[i].page) running_[i].event(*page);
    running_.clear();
}

void ScriptedWebViews::Queue(ScriptedWebPage* page, std::function<void(ScriptedWebPage&)> event) {
    pending_.push_back({page, std::move(event)});
}

// Entries are emptied, not erased: a page may be destroyed by an event inside OnFrameBegin's loop,
// whose indices and running closure must stay valid.
void ScriptedWebViews::Forget(ScriptedWebPage* page) {
    std::erase(pages_, page);
    for (auto* list : {&pending_, &running_})
        for (auto& p : *list)
            if (p.page == page) p.page = nullptr;
}

}  // namespace folimo
