#pragma once

#include <string>
#include <string_view>

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class AudioSource;
class WebView;
struct WebViewMessage;
struct WebViewSettings;

// The player panel of an own-made book: its host shows the player page in a web view and hands
// it the page's messages; the reading ends on the frame after the page asked for it, and the
// panel goes on the frame after that. It lives outside the panel stack, under its canvas.
class QuarnWebView : public UIBase {
public:
    // The player's folder under the persistent data folder.
    static constexpr std::string_view destPath = "quarn";
    // How long the page may take to say it is ready.
    static constexpr double kReadyWait = 20;

    QuarnWebView() = default;
    // A copy starts with a fresh reading.
    QuarnWebView(const QuarnWebView& other) : UIBase(other) {}

    // The open player panel, or null.
    static QuarnWebView* instance();
    // The player page: "file://" and P/quarn/web-mobile/index.html.
    static std::string PageUrl();

    // The web view the host shows the page in: a child of the panel, or one the host added.
    Ref<WebView> webview;
    bool needExit = false;
    bool needPlayEnd = false;
    bool needDestroy = false;
    std::string endPage;
    int readSeconds = 0;

    // The page and the panel.
    virtual void Hide();
    virtual void Show();
    void Exit() { needExit = true; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The page's message, by its name matched whole.
    void Dispatch(const WebViewMessage& message);
    // The host's part of an exit, at the message.
    virtual void OnExitHeard() {}
    // Each host shows and hides its page in its own way.
    virtual void SetPageSeen(bool seen) = 0;
    // What both hosts ask of their web view: scripts, and files from the player's folder only.
    static WebViewSettings PlayerSettings();
    // What both hosts hear of the page's loading: once loaded it is told its book, and a
    // failed load ends the reading.
    void HearPage(WebView& view);
    // Loads the page; it has kReadyWait seconds to say it is ready.
    void LoadPage(WebView& view);

private:
    // A page that failed to load or never became ready ends the reading.
    void PageFailed(std::string_view why);
    AudioSource* Source();
    void EndReading(bool finished);

    double readyBy_ = 0;  // 0: not waiting
    bool failed_ = false;
};

}  // namespace folimo
