/*
 * Ties the button on its own node to the inherited OpenWeb, and supplies the feedback address
 * through WebUrl.
 */
#include "accounts/web/WebViewFeedBackCtrl.h"

#include "net/api/URLConstants.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(WebViewFeedBackCtrl);

namespace {
// Wanted for its side effect: initialising the constant describes portrait as a layout field.
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<WebViewFeedBackCtrl>("WebViewFeedBackCtrl").Field("portrait", &WebViewFeedBackCtrl::portrait);
    return true;
}();
}  // namespace

std::string WebViewFeedBackCtrl::WebUrl() const { return URLConstants::FeedbackUrl(); }

void WebViewFeedBackCtrl::Awake() {
    zohoBtn = node()->GetComponent<Button>();
    if (Button* button = zohoBtn.get()) click_ = button->onClick.AddListener([this] { OpenWeb(); });
}

// The listener captures this, so it must not outlast the component.
void WebViewFeedBackCtrl::OnDestroy() {
    WebViewBaseCtrl::OnDestroy();
    if (Button* button = zohoBtn.get()) button->onClick.RemoveListener(click_);
}

}  // namespace folimo
