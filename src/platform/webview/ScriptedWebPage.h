#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/webview/WebPage.h"
#include "platform/webview/WebViewService.h"

namespace folimo {

class ScriptedWebViews;

// The page of headless runs and tests: it records what the app asks of it, answers as
// scripted, and is drawn by the renderer as a white page with its address.
class ScriptedWebPage final : public WebPage {
public:
    explicit ScriptedWebPage(ScriptedWebViews& owner);
    ~ScriptedWebPage() override;

    void Load(const std::string& url) override;
    void EvaluateJavaScript(const std::string& script, ScriptDone done) override;
    void AddUrlScheme(const std::string& scheme) override;
    void Place(const WebViewFrame& frame, double alpha, bool visible) override;
    void CleanCache() override { ++cacheCleans; }
    bool drawsItself() const override { return false; }

    // What the app asked.
    std::vector<std::string> loads;
    std::vector<std::string> scripts;
    std::vector<std::string> schemes;
    std::vector<WebViewFrame> frames;  // each new placement
    int cacheCleans = 0;
    // A script's answer; null fails it.
    std::function<std::optional<std::string>(const std::string& script)> answerScript;

    const std::string& url() const { return url_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }

    // What the page does, at once.
    void FinishLoad();
    void FailLoad(int code, const std::string& message);
    // The page follows a link: a registered scheme becomes a message, anything else loads.
    void Navigate(const std::string& url);
    void RequestClose();

private:
    ScriptedWebViews& owner_;
    std::string url_;
    double alpha_ = 1;
    bool visible_ = false;
};

// The scripted backend: every load reports loaded at the next frame unless finishLoads is off,
// and a load of an address in failingLoads reports that error instead.
class ScriptedWebViews final : public WebViewService {
public:
    std::unique_ptr<WebPage> CreatePage() override;
    void OnFrameBegin() override;

    bool finishLoads = true;
    std::vector<std::pair<std::string, int>> failingLoads;  // address, error code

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
