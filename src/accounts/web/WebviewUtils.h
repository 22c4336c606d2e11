#pragma once

#include <string>

#include "platform/runtime/Cancellation.h"
#include "platform/runtime/Component.h"
#include "platform/screen/ScreenOrientation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"
#include "platform/ui/UiEvent.h"
#include "platform/webview/WebView.h"

namespace folimo {

// Shows a page full screen in a web view on its own object, with no turn of the screen and
// no mask; the page closes on any message, a load error or the back key.
class WebviewUtils : public Component {
public:
    WebviewUtils() = default;
    WebviewUtils(const WebviewUtils& other) : Component(other) {}

    // The one created last, while it lives.
    static WebviewUtils* Instance();

    Ref<WebView> curWebView;
    ScreenOrientation tempOrientation = ScreenOrientation::LandscapeLeft;

    void ShowWeb(const std::string& url);
    // For layout controls that want the screen free to turn while a page is up, and back.
    void OnUrlOpen();
    void OnUrlClose();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Task<> Close(bool delay);
    void Unhook();

    struct Hooks {
        ListenerId message = 0;
        ListenerId error = 0;
    };
    Hooks hooks_;
    bool closing_ = false;
    CancellationTokenSource life_;
};

}  // namespace folimo
