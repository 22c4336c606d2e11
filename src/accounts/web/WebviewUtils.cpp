/*
 * Runs one web page at a time on the component's own node. ShowWeb adds the view, hooks its events
 * and loads the address; those events lead to Close, which hides the view, unhooks it and then
 * destroys it. curWebView and closing_ together mark the component as busy from ShowWeb until the
 * destruction is over.
 */
#include "accounts/web/WebviewUtils.h"

#include "accounts/web/WebViewBaseCtrl.h"
#include "accounts/web/FeedbackView.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/PersistentCall.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(WebviewUtils);
FOLIMO_REGISTER_UI_ACTION(WebviewUtils, OnUrlOpen);
FOLIMO_REGISTER_UI_ACTION(WebviewUtils, OnUrlClose);

namespace {
Ref<WebviewUtils>& Last() { return RuntimeStatic<Ref<WebviewUtils>>::Get(); }
}  // namespace

WebviewUtils* WebviewUtils::Instance() { return Last().get(); }

void WebviewUtils::Awake() { Last() = this; }

void WebviewUtils::ShowWeb(const std::string& url) {
    // closing_ covers the stretch in which Unhook has already cleared curWebView but the old view
    // is still being destroyed. Without it a new page could be loaded into a view that is about to
    // go.
    if (curWebView || closing_) return;  // one page at a time
    WebView* view = WebView::GetOrAdd(*node());
    curWebView = view;
    ListenForPageMessages(*view);
    // The back key closes the same way as a message, unhooking the view for the next page.
    view->OnShouldClose = [this] {
        Close(false).Forget();
        return false;
    };
    hooks_.message = view->OnMessageReceived.AddListener([this](const WebViewMessage&) { Close(false).Forget(); });
    hooks_.error = view->OnPageErrorReceived.AddListener([this](int, const std::string&) { Close(true).Forget(); });
    view->SetFrame(WholeScreenFrame());
    view->CleanCache();
    view->Show(true, WebView::Edge::Top, WebViewBaseCtrl::kShowSeconds);
    view->Load(url);
}

Task<> WebviewUtils::Close(bool delay) {
    // Several events may ask for the close; the first one does the work.
    if (closing_) co_return;
    closing_ = true;
    const CancellationToken ct = life_.Token();
    // Keeps its own reference, as Unhook clears curWebView before the view is destroyed.
    const Ref<WebView> view = curWebView;
    co_await HideFeedbackView(view, delay, ct);
    if (view) view->CleanCache();
    Unhook();
    co_await DestroyFeedbackView(view, ct);
    closing_ = false;
}

void WebviewUtils::Unhook() {
    WebView* view = curWebView.get();
    if (!view) return;
    view->OnShouldClose = nullptr;
    view->OnMessageReceived.RemoveListener(hooks_.message);
    view->OnPageErrorReceived.RemoveListener(hooks_.error);
    hooks_ = {};
    curWebView = nullptr;
}

void WebviewUtils::OnUrlOpen() {
    tempOrientation = Orientation::Get();
    Orientation::Set(ScreenOrientation::AutoRotation);
    Orientation::SetAutorotate(ScreenOrientation::LandscapeLeft, true);
    Orientation::SetAutorotate(ScreenOrientation::LandscapeRight, true);
    Orientation::SetAutorotate(ScreenOrientation::Portrait, true);
    Orientation::SetAutorotate(ScreenOrientation::PortraitUpsideDown, false);
}

void WebviewUtils::OnUrlClose() {
    Orientation::Set(ScreenOrientation::LandscapeLeft);
    Orientation::SetAutorotate(ScreenOrientation::LandscapeLeft, true);
    Orientation::SetAutorotate(ScreenOrientation::Portrait, false);
}

void WebviewUtils::OnDestroy() {
    // Cancels the token that a Close still under way passed to its waits.
    life_.Cancel();
    Unhook();
    // A newer instance may have taken the slot in its Awake; it must stay reachable.
    if (Last().get() == this) Last() = nullptr;
}

}  // namespace folimo
