#pragma once

#include "platform/runtime/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"
#include "platform/webview/WebView.h"

namespace folimo {

// The two halves of closing a button's page, shared by both feedback buttons: a page error
// waits a moment first, then the page slides out; the view goes a moment after the caller's
// own clean-up, so the button's object can open a fresh one.
Task<> HideFeedbackView(Ref<WebView> view, bool delay, CancellationToken ct);
Task<> DestroyFeedbackView(Ref<WebView> view, CancellationToken ct);

// The whole screen, as a web view's frame.
WebViewFrame WholeScreenFrame();
// A feedback page ends itself by a navigation to this scheme (the setting "feedback_scheme").
void ListenForPageMessages(WebView& view);

}  // namespace folimo
