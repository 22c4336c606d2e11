#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/image/ImageData.h"
#include "platform/ui/Geometry.h"
#include "platform/webview/WebViewMessage.h"

namespace folimo {

// A rectangle of the screen in pixels, counted from its upper-left corner as web views
// place themselves.
struct WebViewFrame {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WebViewFrame&, const WebViewFrame&) = default;
};

// How a page may run. The defaults are an ordinary page's; a page that plays local books asks
// for more. A file:// address loads only with fileAccess and only inside fileRoot, whether it
// is the page itself or something the page reads.
struct WebViewSettings {
    bool javaScript = true;
    bool inlineMediaPlayback = false;
    bool mediaAutoplay = false;
    bool fileAccess = false;
    bool fileAccessFromFileUrls = false;      // scripts of a file page may read other files
    bool universalAccessFromFileUrls = false;  // scripts of a file page may read any origin
    std::filesystem::path fileRoot;
    std::optional<Color> background;  // null: the engine's white
    bool zoom = true;
    int textZoomPercent = 100;
    bool forceDark = false;
    std::string userAgent;  // empty: the engine's own
    friend bool operator==(const WebViewSettings&, const WebViewSettings&) = default;
};

// What a page tells its view; called on the main thread. Messages of either kind come only
// while the top document is the page the app loaded last: a page the user or a script
// navigated to is heard from no more.
class WebPageEvents {
public:
    virtual ~WebPageEvents() = default;
    virtual void PageStarted(const std::string& url) = 0;
    virtual void PageProgress(double fraction) = 0;  // 0 to 1
    virtual void PageFinished(const std::string& url) = 0;
    virtual void PageError(int code, const std::string& message) = 0;
    // The top document came with an HTTP error status.
    virtual void HttpError(int status, const std::string& url) = 0;
    // A navigation to a registered scheme (the first kind of message).
    virtual void MessageReceived(const WebViewMessage& message) = 0;
    // A text the page posted to a registered script bridge (the second kind).
    virtual void BridgeTextReceived(const std::string& text) = 0;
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
    // The page may post texts to window.webkit.messageHandlers[name].
    virtual void AddScriptBridge(const std::string& name) = 0;
    // Takes effect for the next load.
    virtual void ApplySettings(const WebViewSettings& settings) = 0;
    virtual void Place(const WebViewFrame& frame, double alpha, bool visible) = 0;
    virtual void CleanCache() = 0;
    // False: the screen renderer draws the page in its frame, from its picture when it has one,
    // else as a stand-in.
    virtual bool drawsItself() const = 0;
    // The page's latest picture of itself, or null.
    virtual const ImageData* picture() const { return nullptr; }

protected:
    WebPageEvents* events_ = nullptr;
};

}  // namespace folimo
