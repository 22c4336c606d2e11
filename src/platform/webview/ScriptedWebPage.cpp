#include "platform/webview/ScriptedWebPage.h"

#include <algorithm>

namespace folimo {

ScriptedWebPage::ScriptedWebPage(ScriptedWebViews& owner) : owner_(owner) { owner_.pages_.push_back(this); }

ScriptedWebPage::~ScriptedWebPage() { owner_.Forget(this); }

void ScriptedWebPage::Load(const std::string& url) {
    url_ = url;
    loads.push_back(url);
    const auto failing = std::find_if(owner_.failingLoads.begin(), owner_.failingLoads.end(),
                                      [&](const auto& f) { return f.first == url; });
    if (failing != owner_.failingLoads.end()) {
        const int code = failing->second;
        owner_.Queue(this, [code](ScriptedWebPage& p) { p.FailLoad(code, "scripted load error"); });
    } else if (owner_.finishLoads) {
        owner_.Queue(this, [](ScriptedWebPage& p) { p.FinishLoad(); });
    }
}

void ScriptedWebPage::EvaluateJavaScript(const std::string& script, ScriptDone done) {
    scripts.push_back(script);
    if (!done) return;
    // Answered later, as a page answers.
    owner_.Queue(this, [script, done = std::move(done)](ScriptedWebPage& p) {
        done(p.answerScript ? p.answerScript(script) : std::nullopt);
    });
}

void ScriptedWebPage::AddUrlScheme(const std::string& scheme) { schemes.push_back(scheme); }

void ScriptedWebPage::Place(const WebViewFrame& frame, double alpha, bool visible) {
    if (frames.empty() || frames.back() != frame) frames.push_back(frame);
    alpha_ = alpha;
    visible_ = visible;
}

void ScriptedWebPage::FinishLoad() {
    if (events_) events_->PageFinished(url_);
}

void ScriptedWebPage::FailLoad(int code, const std::string& message) {
    if (events_) events_->PageError(code, message);
}

void ScriptedWebPage::Navigate(const std::string& url) {
    if (auto message = WebViewMessage::Parse(url);
        message && std::find(schemes.begin(), schemes.end(), message->scheme) != schemes.end()) {
        if (events_) events_->MessageReceived(*message);
        return;
    }
    Load(url);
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

void ScriptedWebViews::Forget(ScriptedWebPage* page) {
    std::erase(pages_, page);
    for (auto* list : {&pending_, &running_})
        for (auto& p : *list)
            if (p.page == page) p.page = nullptr;
}

}  // namespace folimo
