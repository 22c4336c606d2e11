/*
 * Runs one embedded page on behalf of a component and keeps the state that decides where and how
 * it appears. Frame, margins, alpha, node activity and the running transition all meet in
 * PlacePage, which works out the result and passes on changes. Update moves the transition forward
 * and places the page each time it runs. In the other direction the page's events come back
 * through the private overrides, which hand them to listeners unless the view is gone.
 */
#include "platform/webview/WebView.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Ease.h"
#include "platform/resources/LayoutSchema.h"
#include "platform/runtime/ComponentRegistry.h"
#include "platform/runtime/Node.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Screen.h"
#include "platform/webview/WebViewService.h"

namespace folimo {

FOLIMO_REGISTER_COMPONENT(WebView);

namespace {
[[maybe_unused]] const bool schema = [] {
    SchemaBuilder<WebView>("WebView");
    return true;
}();
}  // namespace

// Covers a view that goes away without OnDestroy; after OnDestroy service_ is null, so it is not
// unregistered twice.
WebView::~WebView() {
    if (service_) service_->Unregister(this);
}

WebView* WebView::GetOrAdd(Node& node) { return node.GetOrAddComponent<WebView>(); }

// Creates the page on first use, so Load or ApplySettings also work before Awake. Once the view is
// destroyed no new page is made and the result may be null, which callers must check.
WebPage* WebView::Page() {
    if (!page_ && !destroyed()) {
        service_ = &Runtime::Require().Service<WebViewService>();
        page_ = service_->CreatePage();
        page_->SetEvents(this);
        service_->Register(this);
    }
    return page_.get();
}

void WebView::Awake() { Page(); }

void WebView::OnDestroy() {
    if (service_) service_->Unregister(this);
    service_ = nullptr;
    page_.reset();
    transition_.reset();
}

void WebView::Load(const std::string& url) {
    url_ = url;
    if (WebPage* p = Page()) p->Load(url);
}

void WebView::EvaluateJavaScript(const std::string& script, ScriptDone done) {
    WebPage* p = Page();
    if (!p) return;
    // An empty callback is passed on as empty; wrapped in the lambda below it would look like a
    // real one to the page.
    if (!done) return p->EvaluateJavaScript(script, {});
    // The page belongs to this view, so the answer never outlives it; a view on its way out drops it.
    p->EvaluateJavaScript(script, [this, done = std::move(done)](std::optional<std::string> value) {
        if (!Gone()) done(std::move(value));
    });
}

void WebView::AddUrlScheme(const std::string& scheme) {
    if (WebPage* p = Page()) p->AddUrlScheme(scheme);
}

void WebView::AddScriptBridge(const std::string& name) {
    if (WebPage* p = Page()) p->AddScriptBridge(name);
}

void WebView::ApplySettings(const WebViewSettings& settings) {
    settings_ = settings;
    if (WebPage* p = Page()) p->ApplySettings(settings);
}

void WebView::CleanCache() {
    if (WebPage* p = Page()) p->CleanCache();
}

void WebView::SetFrame(const WebViewFrame& frame) {
    frame_ = frame;
    // Nothing sets this back, so from here on the margins no longer affect the frame.
    frameSet_ = true;
    PlacePage();
}

void WebView::SetAlpha(double alpha) {
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    PlacePage();
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
    margins_ = {left, top, right, bottom};
    PlacePage();
}

void WebView::Show(bool fade, Edge edge, double duration, std::function<void()> completed) {
    StartTransition(true, fade, edge, duration, std::move(completed));
}

void WebView::Hide(bool fade, Edge edge, double duration, std::function<void()> completed) {
    StartTransition(false, fade, edge, duration, std::move(completed));
}

void WebView::StartTransition(bool show, bool fade, Edge edge, double duration, std::function<void()> completed) {
    // A transition that is cut short never reports.
    transition_.reset();
    // A show counts as showing from its start, or the page would stay undrawn while it slides in.
    // A hide leaves showing_ alone until it ends, so the page remains visible on its way out.
    if (show) showing_ = true;
    // Without a positive duration and something to animate, the change is immediate and completed
    // runs before this call returns. The check also keeps the divisions by duration away from
    // zero.
    if (duration > 0 && (fade || edge != Edge::None)) {
        transition_ = std::make_unique<Transition>(Transition{show, fade, edge, duration, 0, std::move(completed)});
        PlacePage();
        return;
    }
    showing_ = show;
    PlacePage();
    if (completed) completed();
}

void WebView::Update() {
    if (transition_) {
        transition_->elapsed += Time::unscaledDeltaTime();
        if (transition_->elapsed >= transition_->duration) {
            showing_ = transition_->show;
            // Moved out and the transition cleared before the call, because the callback may start
            // another Show or Hide, whose new transition must not be wiped here.
            auto completed = std::move(transition_->completed);
            transition_.reset();
            PlacePage();
            if (completed) completed();
            return;
        }
    }
    // Follows the screen when the frame is the whole screen, and a transition as it moves.
    PlacePage();
}

WebViewFrame WebView::displayedFrame() const {
    WebViewFrame f = frameSet_ ? frame_
                               : WebViewFrame{margins_.left, margins_.top,
                                              std::max(0, Screen::width() - margins_.left - margins_.right),
                                              std::max(0, Screen::height() - margins_.top - margins_.bottom)};
    if (transition_ && transition_->edge == Edge::Top) {
        const double t = EaseValue(Ease::OutCubic, transition_->elapsed / transition_->duration);
        const double shown = transition_->show ? t : 1 - t;
        // At shown 0 the frame's bottom edge lies on the screen's top edge. With y 20 and height
        // 540 the full shift is 560, giving y -540; at shown 0.875 the shift is 70, giving y -50.
        f.y -= static_cast<int>(std::lround((f.y + f.height) * (1 - shown)));
    }
    return f;
}

double WebView::displayedAlpha() const {
    if (!transition_ || !transition_->fade) return alpha_;
    const double t = std::clamp(transition_->elapsed / transition_->duration, 0.0, 1.0);
    // The fade is linear and scales the view's own alpha: with alpha_ 0.8, a quarter of the way
    // through a hide gives 0.6.
    return alpha_ * (transition_->show ? t : 1 - t);
}

bool WebView::drawn() const {
    // A fade-in starts at alpha 0, so the page is not visible until Update has moved the
    // transition on.
    return showing_ && node() && node()->activeInHierarchy() && !destroyed() && displayedAlpha() > 0;
}

void WebView::PlacePage() {
    // Uses page_ rather than Page(), so placing never creates a page. State set earlier is kept in
    // the members and reaches the page at the first placement after it exists.
    if (!page_) return;
    const Placement now{displayedFrame(), displayedAlpha(), drawn()};
    // Update comes here even when nothing moved; the comparison spares the page repeated identical
    // calls.
    if (placed_ && *placed_ == now) return;
    placed_ = now;
    page_->Place(now.frame, now.alpha, now.visible);
}

bool WebView::Gone() const { return destroyed() || !node() || node()->destroyed(); }

void WebView::PageStarted(const std::string& url) {
    if (!Gone()) OnPageStarted.Invoke(url);
}
void WebView::PageProgress(double fraction) {
    if (!Gone()) OnPageProgress.Invoke(fraction);
}
void WebView::PageFinished(const std::string& url) {
    if (!Gone()) OnPageFinished.Invoke(url);
}
void WebView::PageError(int code, const std::string& message) {
    if (!Gone()) OnPageErrorReceived.Invoke(code, message);
}
void WebView::HttpError(int status, const std::string& url) {
    if (!Gone()) OnHttpErrorReceived.Invoke(status, url);
}
void WebView::MessageReceived(const WebViewMessage& message) {
    if (!Gone()) OnMessageReceived.Invoke(message);
}
void WebView::BridgeTextReceived(const std::string& text) {
    if (!Gone()) OnBridgeTextReceived.Invoke(text);
}

void WebView::ShouldClose() {
    if (Gone()) return;
    // Without a handler the view may close, as a platform view does.
    const bool close = OnShouldClose ? OnShouldClose() : true;
    // Zero duration takes the immediate path, which also drops a running transition without
    // calling its completed.
    if (close) Hide(false, Edge::None, 0);
}

}  // namespace folimo
