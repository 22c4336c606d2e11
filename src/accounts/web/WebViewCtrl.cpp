/*
 * Opens the feedback page when the button on the same node is clicked. Awake hooks the click and
 * fetches the address, and OpenWebView hands that address to the current WebviewUtils.
 */
#include "accounts/web/WebViewCtrl.h"

#include "accounts/web/WebviewUtils.h"
#include "framework/log/PicBookDebug.h"
#include "net/api/URLConstants.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(WebViewCtrl);

void WebViewCtrl::Awake() {
    zohoBtn = node()->GetComponent<Button>();
    if (Button* button = zohoBtn.get()) click_ = button->onClick.AddListener([this] { OpenWebView(); });
    zohoUrl = URLConstants::FeedbackUrl();
}

void WebViewCtrl::OpenWebView() {
    if (WebviewUtils* utils = WebviewUtils::Instance())
        utils->ShowWeb(zohoUrl);
    else
        PicBookDebug::LogError("feedback page: no WebviewUtils in the scene");
}

// The listener captures this, so it is removed here before the component goes.
void WebViewCtrl::OnDestroy() {
    if (Button* button = zohoBtn.get()) button->onClick.RemoveListener(click_);
}

}  // namespace folimo
