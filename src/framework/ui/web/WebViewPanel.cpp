/*
 * Shows a web page inside a panel. Awake finds or adds the web view and notes the orientation, so
 * it must run before InitUI, which places the view, loads the address if LoadableWebAddress
 * accepts it and may turn the screen to portrait. Update places the view again when the screen
 * size changes, and OnClose restores the orientation. A refused address and a failed load both end
 * in ShowUnavailable. The latest panel's view is also kept in per-runtime state, from which
 * webview() answers.
 */
#include "framework/ui/web/WebViewPanel.h"

#include <cmath>
#include <string>

#include "framework/log/PicBookDebug.h"
#include "framework/ui/web/WebAddress.h"
#include "platform/json/Json.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/PersistentCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/webview/WebView.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(WebViewPanel);
FOLIMO_REGISTER_UI_ACTION(WebViewPanel, BtnClick);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<WebViewPanel>("WebViewPanel").Field("page", &WebViewPanel::page).Field("message", &WebViewPanel::message);
    return true;
}();

// Belongs to the panel whose Awake ran last; owner records which one, so that another panel's end
// does not clear it.
struct WebViewPanelState {
    Ref<WebView> webview;
    const WebViewPanel* owner = nullptr;
};
WebViewPanelState& State() { return RuntimeStatic<WebViewPanelState>::Get(); }

// The open data's flag as text: only a JSON true (or the text "True") keeps the orientation.
bool KeepsOrientation(const json::Json& open) {
    const auto it = open.find("islandscape");
    if (it == open.end()) return false;
    return it->is_boolean() ? it->get<bool>() : it->is_string() && it->get<std::string>() == "True";
}

// A rectangle's place on the screen, in the web view's terms (from the upper-left corner).
WebViewFrame ScreenFrame(const RectTransform& rect) {
    const Canvas* canvas = Canvas::Of(rect.node());
    const Camera* camera = canvas ? canvas->worldCamera() : nullptr;
    const auto corners = rect.GetWorldCorners();
    const Vector2 low = Camera::WorldToScreenPoint(camera, {corners[0].x, corners[0].y, 0});
    const Vector2 high = Camera::WorldToScreenPoint(camera, {corners[2].x, corners[2].y, 0});
    // Edges are rounded first and the size is taken from their difference, so the frame ends
    // exactly on the rounded edges: 0.4 to 10.6 becomes 0 to 11, width 11.
    const int left = static_cast<int>(std::lround(low.x)), right = static_cast<int>(std::lround(high.x));
    // Screen points count y upward from the bottom, the frame downward from the top. On a screen
    // 1000 high, corners (50, 100) and (650, 900) give top 100 and bottom 900, so the frame is
    // {50, 100, 600, 800}.
    const int top = Screen::height() - static_cast<int>(std::lround(high.y));
    const int bottom = Screen::height() - static_cast<int>(std::lround(low.y));
    return {left, top, right - left, bottom - top};
}
}  // namespace

WebView* WebViewPanel::webview() { return State().webview.get(); }

void WebViewPanel::Awake() {
    UIBase::Awake();
    WebView* view = node()->GetComponentInChildren<WebView>(true);
    if (!view) view = WebView::GetOrAdd(*node());
    view_ = view;
    // The back key while the page has the keys: the same close as the button.
    view->OnShouldClose = [this] {
        BtnClick();
        return false;
    };
    State() = {view, this};
    // Noted here because InitUI may set portrait; read any later, that portrait could be what
    // OnClose restores.
    originOrientation = Orientation::Get();
}

void WebViewPanel::InitUI(const ObjectPtr& data) {
    UIBase::InitUI(data);
    const auto* open = As<json::Json>(data);
    // Data that is no object, or a url that is missing or no string, becomes an empty text.
    // LoadableWebAddress refuses that, so it ends in the same message as a bad address.
    const std::string url = open && open->is_object() && open->contains("url") && (*open)["url"].is_string()
                                ? (*open)["url"].get<std::string>()
                                : std::string();
    WebView* view = view_.get();
    if (message) message->SetActive(false);
    if (view) {
        view->OnPageErrorReceived.AddListener([this](int code, const std::string&) {
            PicBookDebug::LogError("web page failed to load: " + std::to_string(code));
            ShowUnavailable();
        });
        // Placed before it is shown, so that the view comes in at the page's rectangle.
        PlaceView();
        view->Show(true, WebView::Edge::Top, kShowSeconds);
    }
    if (const auto address = LoadableWebAddress(url); address && view) {
        view->Load(*address);
    } else {
        // The address itself is not logged: it may carry what a page was given.
        PicBookDebug::LogError("web page refused: not a web address");
        ShowUnavailable();
    }
    // Turning the screen may change its size after the view was placed above; Update then sees a
    // size other than placedFor_ and places it again. Missing data counts as not keeping the
    // orientation.
    if (!open || !KeepsOrientation(*open)) Orientation::Set(ScreenOrientation::Portrait);
}

void WebViewPanel::ShowUnavailable() {
    // Either part may be absent: without a view the message still appears, and without a message
    // the view is still hidden.
    if (WebView* view = view_.get()) view->Hide(false, WebView::Edge::None, 0);
    if (message) message->SetActive(true);
}

void WebViewPanel::Update() {
    // Serves the back key while the app has the keys; OnShouldClose, set in Awake, serves it while
    // the page has them.
    if (Input::GetKeyDown(KeyCode::Escape)) return BtnClick();
    if (placedFor_ != Screen::size()) PlaceView();
}

void WebViewPanel::PlaceView() {
    WebView* view = view_.get();
    if (!view) return;
    // Recorded even when there is no page rectangle, so Update does not try again on every frame.
    placedFor_ = Screen::size();
    if (RectTransform* r = page.get()) view->SetFrame(ScreenFrame(*r));
}

void WebViewPanel::BtnClick() {
    // The button, Escape and the view's own close request all come here, and more than one may
    // arrive before the panel is gone. Only the first asks for the close.
    if (closed_) return;
    closed_ = true;
    CloseUIDestroy();
}

void WebViewPanel::OnClose() {
    UIBase::OnClose();
    // Here rather than in the button, so the orientation comes back whatever closed the page.
    Orientation::Set(originOrientation);
}

void WebViewPanel::OnDestroy() {
    UIBase::OnDestroy();
    // If a second panel woke before this one was destroyed, owner is already the second, and its
    // view must stay reachable through webview().
    if (State().owner == this) State() = {};
}

}  // namespace folimo
