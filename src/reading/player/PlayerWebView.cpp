/*
 * Runs the player page in a web view that can also be called from the app. Awake publishes the
 * view in QuarnUtil, which is how scripts reach the page. Start applies the settings, attaches the
 * listeners and only then loads the page, so that its first messages are heard. Messages go to
 * Dispatch, and the page stays transparent until it is marked as seen.
 */
#include "reading/player/PlayerWebView.h"

#include <memory>
#include <string>

#include "framework/event/BrenvikEventName.h"
#include "framework/event/CommonEventParams.h"
#include "framework/log/PicBookDebug.h"
#include "framework/ui/ClassExtent.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/webview/WebView.h"
#include "reading/player/QuarnUtil.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(PlayerWebView);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<PlayerWebView>("PlayerWebView");
    return true;
}();
}  // namespace

void PlayerWebView::Awake() {
    QuarnWebView::Awake();
    // QuarnUtil::CallJS sends its scripts to this view; without it they are dropped.
    QuarnUtil::instance().webview = webview.get();
}

void PlayerWebView::Start() {
    WebView* view = webview.get();
    if (!view) return;
    readSeconds = 0;
    // Seen only once the page is ready; until then the wait panel shows through it.
    view->Show(false, WebView::Edge::None, 0);
    SetPageSeen(false);
    WebViewSettings settings = PlayerSettings();
    settings.inlineMediaPlayback = true;
    settings.mediaAutoplay = true;
    settings.universalAccessFromFileUrls = true;
    settings.background = Color::black();
    view->ApplySettings(settings);
    // Registered before the page loads, since the page speaks to the app by navigating to this
    // scheme.
    view->AddUrlScheme(Runtime::Require().settings().GetString("player_scheme"));
    view->OnPageProgress.AddListener([](double progress) { PicBookDebug::Log("player page at ", progress); });
    view->OnMessageReceived.AddListener([this](const WebViewMessage& message) { Dispatch(message); });
    HearPage(*view);
    LoadPage(*view);
}

// This host tells the listeners at once; the reading's end tells them again.
void PlayerWebView::OnExitHeard() {
    ClassExtent::sendMessage(this, BrenvikEventName::ReadOver, std::make_shared<CommonBoolDataEventParams>(false));
}

// Changes only the opacity: the view itself was already shown in Start and keeps running while
// unseen.
void PlayerWebView::SetPageSeen(bool seen) {
    if (WebView* view = webview.get()) view->SetAlpha(seen ? 1 : 0);
}

}  // namespace folimo
