#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Cancellation.h"
#include "platform/runtime/Component.h"
#include "platform/screen/ScreenOrientation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"
#include "platform/webview/WebView.h"

namespace folimo {

// A button's own web page, shown in a web view on the button's object. In portrait mode the
// screen turns to portrait behind the dark mask while the page is open. Any message from the
// page, a load error or the back key closes it; the button can open it again.
class WebViewBaseCtrl : public Component {
public:
    static constexpr double kShowSeconds = 0.5;
    static constexpr double kHideSeconds = 0.3;
    static constexpr double kCloseWait = 0.001;

    WebViewBaseCtrl() = default;
    // A copy keeps the layout's settings, not an open page.
    WebViewBaseCtrl(const WebViewBaseCtrl& other) : Component(other), portrait(other.portrait) {}

    bool portrait = false;
    Ref<WebView> pageWebView;  // while a page is open
    ScreenOrientation originOrientation = ScreenOrientation::LandscapeLeft;

    void OpenWeb();

protected:
    virtual std::string WebUrl() const = 0;
    virtual void InitWebView();
    virtual void OnOrientationChanged(WebView& view, ScreenOrientation orientation);
    virtual bool OnShouldClose(WebView& view);
    virtual void OnReceivedMessage(WebView& view, const WebViewMessage& message);
    virtual void OnPageErrorReceived(WebView& view, int errorCode, const std::string& errorMessage);

    void Update() override;
    void OnDestroy() override;

    Task<> CloseWebView(bool delay);
    void ClearPageWebView();

private:
    struct Hooks {
        ListenerId message = 0;
        ListenerId error = 0;
    };
    Hooks hooks_;
    Vector2 placedFor_;  // the screen size the portrait frame was made for
    bool closing_ = false;
    CancellationTokenSource life_;  // cancelled when the button goes
};

}  // namespace folimo
