#pragma once

#include <string_view>

#include "framework/ui/UIBase.h"
#include "platform/screen/ScreenOrientation.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ref.h"

namespace folimo {

class RectTransform;
class WebView;

// A web page over the app behind a dim cover, with a close button. It may turn the screen
// to portrait while open and puts the orientation back when it closes; it is destroyed on
// every close, so each opening makes a new view. Only web addresses load: anything else,
// and a page that fails, shows a message where the page would be.
class WebViewPanel : public UIBase {
public:
    static constexpr double kShowSeconds = 0.5;

    WebViewPanel() = default;
    WebViewPanel(const WebViewPanel& other) : UIBase(other), page(other.page), message(other.message) {}

    // The view of the panel opened last, while it lives.
    static WebView* webview();
    ScreenOrientation originOrientation = ScreenOrientation::LandscapeLeft;

    Ref<RectTransform> page;  // where the page lies
    Ref<Node> message;        // shown there instead when the page cannot be shown

    void InitUI(const ObjectPtr& data) override;
    void OnClose() override;
    void BtnClick();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowUnavailable();
    void PlaceView();

    Ref<WebView> view_;
    Vector2 placedFor_;  // the screen size the view's frame was made for
    bool closed_ = false;
};

}  // namespace folimo
