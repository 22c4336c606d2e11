#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/webview/WebViewMessage.h"

namespace folimo {

// A rectangle of the screen in pixels, counted from its upper-left corner as web views
// place themselves.
struct WebViewFrame {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WebViewFrame&, const WebViewFrame&) = default;
};

// What a page tells its view; called on the main thread.
class WebPageEvents {
public:
    virtual ~WebPageEvents() = default;
    virtual void PageFinished(const std::string& url) = 0;
    virtual void PageError(int code, const std::string& message) = 0;
    virtual void MessageReceived(const WebViewMessage& message) = 0;
    // The user asks to close the page (the back key while the page has the keys).
    virtual void ShouldClose() = 0;
};

// One page of a web-view backend, owned by its WebView component.
class WebPage {
public:
    using ScriptDone = std::function<void(std::optional<std::string>)>;

    virtual ~WebPage() = default;
    void SetEvents(WebPageEvents* events) { events_ = events; }

    virtual void Load(const std::string& url) = 0;
    // done gets the script's value as text, or null when it failed; never called after the page is gone.
    virtual void EvaluateJavaScript(const std::string& script, ScriptDone done) = 0;
    // Navigations to the scheme arrive as messages instead of loading.
    virtual void AddUrlScheme(const std::string& scheme) = 0;
    virtual void Place(const WebViewFrame& frame, double alpha, bool visible) = 0;
    virtual void CleanCache() = 0;
    // False: the screen renderer draws a stand-in for the page in its frame.
    virtual bool drawsItself() const = 0;

protected:
    WebPageEvents* events_ = nullptr;
};

}  // namespace folimo
