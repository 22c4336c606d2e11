#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/UiEvent.h"
#include "platform/webview/WebPage.h"

namespace folimo {

// The embedded web view: a page laid over the interface in a frame of the screen (the whole
// screen, less its margins, until a frame is set). It is shown and hidden with an optional slide and fade from
// or to the top edge; a view on an inactive node shows nothing. Its page comes from the
// Runtime's web-view service and dies with the component.
class WebViewService;

class WebView : public Component, private WebPageEvents {
public:
    enum class Edge { None, Top };
    using ScriptDone = WebPage::ScriptDone;

    WebView() = default;
    // A copy starts without a page or listeners.
    WebView(const WebView& other) : Component(other) {}
    ~WebView() override;

    static WebView* GetOrAdd(Node& node);

    void Load(const std::string& url);
    void EvaluateJavaScript(const std::string& script, ScriptDone done = {});
    // The two ways a page talks to the app: navigations to a scheme (OnMessageReceived) and
    // texts posted to a script bridge (OnBridgeTextReceived).
    void AddUrlScheme(const std::string& scheme);
    void AddScriptBridge(const std::string& name);
    void ApplySettings(const WebViewSettings& settings);
    void Show(bool fade, Edge edge, double duration, std::function<void()> completed = {});
    void Hide(bool fade, Edge edge, double duration, std::function<void()> completed = {});
    void SetFrame(const WebViewFrame& frame);
    void SetAlpha(double alpha);
    // Insets from the screen's edges, for a view without a frame of its own.
    void SetMargins(int left, int top, int right, int bottom);
    void CleanCache();

    const std::string& url() const { return url_; }
    const WebViewFrame& frame() const { return frame_; }
    const WebViewSettings& settings() const { return settings_; }
    bool isShowing() const { return showing_; }
    // Where and how opaque the page is drawn now (a slide or fade in progress moves these).
    WebViewFrame displayedFrame() const;
    double displayedAlpha() const;
    bool drawn() const;  // shown, on an active node, not fully faded
    WebPage* page() const { return page_.get(); }

    UiEvent<const std::string&> OnPageStarted;
    UiEvent<double> OnPageProgress;
    UiEvent<const std::string&> OnPageFinished;
    UiEvent<int, const std::string&> OnPageErrorReceived;
    UiEvent<int, const std::string&> OnHttpErrorReceived;  // status, address
    UiEvent<const WebViewMessage&> OnMessageReceived;
    UiEvent<const std::string&> OnBridgeTextReceived;
    // Asked when the user wants to close the page; true lets the view hide itself.
    std::function<bool()> OnShouldClose;

protected:
    void Awake() override;
    void OnEnable() override { PlacePage(); }
    void OnDisable() override { PlacePage(); }
    void Update() override;
    void OnDestroy() override;

private:
    void PageStarted(const std::string& url) override;
    void PageProgress(double fraction) override;
    void PageFinished(const std::string& url) override;
    void PageError(int code, const std::string& message) override;
    void HttpError(int status, const std::string& url) override;
    void MessageReceived(const WebViewMessage& message) override;
    void BridgeTextReceived(const std::string& text) override;
    void ShouldClose() override;

    void StartTransition(bool show, bool fade, Edge edge, double duration, std::function<void()> completed);
    void PlacePage();
    WebPage* Page();
    bool Gone() const;  // destroyed, or on a node that is

    struct Placement {
        WebViewFrame frame;
        double alpha = 1;
        bool visible = false;
        friend bool operator==(const Placement&, const Placement&) = default;
    };

    WebViewService* service_ = nullptr;  // while the page lives
    std::unique_ptr<WebPage> page_;
    std::optional<Placement> placed_;  // what the page was last told
    std::string url_;
    WebViewFrame frame_;
    bool frameSet_ = false;
    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;
    } margins_;
    WebViewSettings settings_;
    double alpha_ = 1;
    bool showing_ = false;

    struct Transition {
        bool show = true;
        bool fade = false;
        Edge edge = Edge::None;
        double duration = 0;
        double elapsed = 0;
        std::function<void()> completed;
    };
    std::unique_ptr<Transition> transition_;
};

}  // namespace folimo
