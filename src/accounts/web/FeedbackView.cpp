/*
 * Holds the timed steps that close a feedback web view, plus its frame and message scheme. A
 * caller hides the view, does its own clean-up, then destroys it.
 */
#include "accounts/web/FeedbackView.h"

#include "accounts/web/WebViewBaseCtrl.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/tasks/Awaiters.h"
#include "platform/ui/Screen.h"

namespace folimo {

Task<> HideFeedbackView(Ref<WebView> view, bool delay, CancellationToken ct) {
    if (delay) co_await Delay(WebViewBaseCtrl::kCloseWait, ct);
    // Tested after the wait, as the view may have gone meanwhile.
    if (!view) co_return;
    view->Hide(true, WebView::Edge::Top, WebViewBaseCtrl::kHideSeconds);
    // Waits out the 0.3 second slide, so the caller's clean-up starts after it.
    co_await Delay(WebViewBaseCtrl::kHideSeconds, ct);
}

Task<> DestroyFeedbackView(Ref<WebView> view, CancellationToken ct) {
    co_await Delay(WebViewBaseCtrl::kCloseWait, ct);
    if (view) Node::Destroy(view.get());
}

WebViewFrame WholeScreenFrame() { return {0, 0, Screen::width(), Screen::height()}; }

void ListenForPageMessages(WebView& view) { view.AddUrlScheme(Runtime::Require().settings().GetString("feedback_scheme")); }

}  // namespace folimo
