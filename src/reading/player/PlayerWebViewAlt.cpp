/*
 * Runs the player page in a web view that passes the page's posted texts to the app. Start reads
 * the scheme once and uses it both to name the bridge and to parse what arrives there. Parsed
 * messages go to Dispatch; other text is logged and dropped. The bridge and its listener are in
 * place before the page loads.
 */
#include "reading/player/PlayerWebViewAlt.h"

#include <string>

#include "framework/log/PicBookDebug.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/webview/WebView.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(PlayerWebViewAlt);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<PlayerWebViewAlt>("PlayerWebViewAlt");
    return true;
}();
}  // namespace

void PlayerWebViewAlt::Awake() {
    QuarnWebView::Awake();
    // Hidden from the beginning, so an unfinished page is not seen.
    SetPageSeen(false);
}

void PlayerWebViewAlt::Start() {
    WebView* view = webview.get();
    if (!view) return;
    readSeconds = 0;
    const std::string scheme = Runtime::Require().settings().GetString("player_scheme");
    WebViewSettings settings = PlayerSettings();
    settings.zoom = true;
    settings.textZoomPercent = 100;
    view->ApplySettings(settings);
    view->AddScriptBridge(scheme);
    // The name is the text's host part, matched whole: a word inside an argument names nothing.
    view->OnBridgeTextReceived.AddListener([this, scheme](const std::string& text) {
        if (const auto message = WebViewMessage::FromBridgeText(text, scheme))
            Dispatch(*message);
        else
            PicBookDebug::LogWarning("player text that is no message");
    });
    view->SetMargins(0, 0, 0, 0);
    HearPage(*view);
    LoadPage(*view);
}

// Uses Show and Hide where PlayerWebView changes the opacity.
void PlayerWebViewAlt::SetPageSeen(bool seen) {
    WebView* view = webview.get();
    if (!view) return;
    if (seen)
        view->Show(false, WebView::Edge::None, 0);
    else
        view->Hide(false, WebView::Edge::None, 0);
}

}  // namespace folimo
