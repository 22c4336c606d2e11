#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/webview/WebPage.h"
#include "platform/webview/WebViewService.h"

namespace folimo {

class ScriptedWebViews;

// The page of headless runs and tests: it records what the app asks of it, answers as
// scripted, and is drawn by the renderer as a white page with its address. A page that talks
// back (a scheme or a bridge registered) plays a player that is ready once started: the first
// script after a load finished makes it send "<scheme>://ready" at the next frame, unless the
// service's answerReady is off.
class ScriptedWebPage final : public WebPage {
public:
    explicit ScriptedWebPage(ScriptedWebViews& owner);
    ~ScriptedWebPage() override;

    void Load(const std::string& url) override;
    void EvaluateJavaScript(const std::string& script, ScriptDone done) override;
    void AddUrlScheme(const std::string& scheme) override;
    void AddScriptBridge(const std::string& name) override;
    void ApplySettings(const WebViewSettings& settings) override { this->settings.push_back(settings); }
    void Place(const WebViewFrame& frame, double alpha, bool visible) override;
    void CleanCache() override { ++cacheCleans; }
    bool drawsItself() const override { return false; }

    // What the app asked.
    std::vector<std::string> loads;
    std::vector<std::string> scripts;
    std::vector<std::string> schemes;
    std::vector<std::string> bridges;
    std::vector<WebViewSettings> settings;
    std::vector<WebViewFrame> frames;  // each new placement
    int cacheCleans = 0;
    // A script's answer; null fails it.
    std::function<std::optional<std::string>(const std::string& script)> answerScript;

    // The top document: the app's last load, or where the page went since.
    const std::string& url() const { return url_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }

    // What the page does, at once.
    void FinishLoad();
    void FailLoad(int code, const std::string& message);
    // The top document came with this status (and still loads, as an error page does).
    void FailHttp(int status);
    // The page follows a link: a registered scheme becomes a message, anything else becomes
    // the top document (loaded at the next frame).
    void Navigate(const std::string& url);
    // The page sends a message the way a player page does: posted to its bridge when one is
    // registered, else as a navigation to its scheme.
    void Send(const std::string& url);
    void RequestClose();

private:
    bool Trusted() const { return url_ == appUrl_; }
    void QueueLoad();

    ScriptedWebViews& owner_;
    std::string url_;
    std::string appUrl_;  // the app's last load
    bool loaded_ = false;
    bool readySent_ = false;
    double alpha_ = 1;
    bool visible_ = false;
};

// The scripted backend: every load reports started, done and finished at the next frame unless
// finishLoads is off; a load of an address in failingLoads reports that error instead, and one
// in httpErrors that status before it finishes.
class ScriptedWebViews final : public WebViewService {
public:
    std::unique_ptr<WebPage> CreatePage() override;
    void OnFrameBegin() override;

    bool finishLoads = true;
    bool answerReady = true;
    std::vector<std::pair<std::string, int>> failingLoads;  // address, error code
    std::vector<std::pair<std::string, int>> httpErrors;    // address, HTTP status

    // Live pages, oldest first.
    const std::vector<ScriptedWebPage*>& pages() const { return pages_; }
    ScriptedWebPage* last() const { return pages_.empty() ? nullptr : pages_.back(); }

private:
    friend class ScriptedWebPage;
    void Queue(ScriptedWebPage* page, std::function<void(ScriptedWebPage&)> event);
    void Forget(ScriptedWebPage* page);

    struct Pending {
        ScriptedWebPage* page;
        std::function<void(ScriptedWebPage&)> event;
    };
    std::vector<ScriptedWebPage*> pages_;
    std::deque<Pending> pending_;
    std::deque<Pending> running_;  // this frame's, while they run
};

}  // namespace folimo
