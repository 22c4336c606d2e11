/*
 * Opens a web page on the button's object and takes it down again. OpenWeb builds, wires and shows
 * the view; a message, a load error or the back key all lead to CloseWebView, which hides the
 * view, unhooks it, restores the screen and then destroys it. pageWebView and closing_ together
 * block a second opening until that is done.
 */
#include "accounts/web/WebViewBaseCtrl.h"

#include "accounts/web/FeedbackView.h"
#include "framework/ui/ClassExtent.h"
#include "framework/ui/UILayoutConstants.h"
#include "platform/runtime/Node.h"
#include "platform/ui/Screen.h"

namespace folimo {

void WebViewBaseCtrl::OpenWeb() {
    if (pageWebView || closing_) return;  // one page at a time
    if (portrait) {
        ClassExtent::openUI(this, UILayoutConstants::WebViewMaskUI, UILayoutConstants::WebViewMaskUIName);
        // Saved before the turn to portrait, because CloseWebView puts this value back.
        originOrientation = Orientation::Get();
        Orientation::Set(ScreenOrientation::Portrait);
    }
    InitWebView();
    WebView* view = pageWebView.get();
    const std::string url = WebUrl();
    if (!view || url.empty()) return;
    view->Show(true, WebView::Edge::Top, kShowSeconds);
    view->Load(url);
}

void WebViewBaseCtrl::InitWebView() {
    WebView* view = WebView::GetOrAdd(*node());
    pageWebView = view;
    ListenForPageMessages(*view);
    view->OnShouldClose = [this, view] { return OnShouldClose(*view); };
    hooks_.message = view->OnMessageReceived.AddListener([this, view](const WebViewMessage& m) { OnReceivedMessage(*view, m); });
    hooks_.error = view->OnPageErrorReceived.AddListener(
        [this, view](int code, const std::string& text) { OnPageErrorReceived(*view, code, text); });
    // In portrait the frame then follows the rotation (Update).
    if (portrait) placedFor_ = Screen::size();
    view->SetFrame(WholeScreenFrame());
    view->CleanCache();
}

void WebViewBaseCtrl::Update() {
    // The view reports no rotation of its own: a change of the screen's shape is one.
    if (WebView* view = pageWebView.get(); view && portrait && placedFor_ != Screen::size())
        OnOrientationChanged(*view, Orientation::Get());
}

void WebViewBaseCtrl::OnOrientationChanged(WebView& view, ScreenOrientation) {
    // Recorded with the new frame, so Update reacts once per change: a turn from 1920 x 1080 to
    // 1080 x 1920 differs on one frame and matches on the next.
    placedFor_ = Screen::size();
    view.SetFrame(WholeScreenFrame());
}

bool WebViewBaseCtrl::OnShouldClose(WebView&) {
    // The back key closes as a message does, so the orientation and the mask come back too;
    // the close path hides the view itself.
    CloseWebView(false).Forget();
    return false;
}

void WebViewBaseCtrl::OnReceivedMessage(WebView&, const WebViewMessage&) { CloseWebView(false).Forget(); }

void WebViewBaseCtrl::OnPageErrorReceived(WebView&, int, const std::string&) { CloseWebView(true).Forget(); }

Task<> WebViewBaseCtrl::CloseWebView(bool delay) {
    // Several triggers can come during one close, such as a message and then the back key; only
    // the first runs the steps.
    if (closing_) co_return;
    closing_ = true;
    const CancellationToken ct = life_.Token();
    // A copy of its own, because ClearPageWebView empties pageWebView while the view still has to
    // be destroyed below.
    const Ref<WebView> view = pageWebView;
    co_await HideFeedbackView(view, delay, ct);
    ClearPageWebView();
    if (portrait) {
        Orientation::Set(originOrientation);
        ClassExtent::closeUI(this, UILayoutConstants::WebViewMaskUIName, false);
    }
    // closing_ stays true through this wait. Otherwise OpenWeb could pick up the old view from the
    // node just before it is destroyed.
    co_await DestroyFeedbackView(view, ct);
    closing_ = false;
}

void WebViewBaseCtrl::ClearPageWebView() {
    WebView* view = pageWebView.get();
    if (!view) return;
    // The hooks capture this and the view, so they are removed before the view is let go.
    view->OnShouldClose = nullptr;
    view->OnMessageReceived.RemoveListener(hooks_.message);
    view->OnPageErrorReceived.RemoveListener(hooks_.error);
    hooks_ = {};
    view->CleanCache();
    pageWebView = nullptr;
}

void WebViewBaseCtrl::OnDestroy() {
    // Cancelled first, so a close still waiting does not carry on with a destroyed button.
    life_.Cancel();
    ClearPageWebView();
}

}  // namespace folimo
