#include "platform/webview/GtkWebViews.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/render/DesktopWindow.h"
#include "platform/runtime/Log.h"
#include "platform/webview/WebPage.h"

#if FOLIMO_HAVE_WEBKIT
#include <gdk/gdkx.h>
#include <webkit2/webkit2.h>
#endif

namespace folimo {

#if FOLIMO_HAVE_WEBKIT
namespace {
// Events dispatched per frame at most, so a busy page never stalls the app's frame.
constexpr int kMaxDispatchesPerFrame = 200;

int Round(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

class GtkWebPage final : public WebPage {
public:
    explicit GtkWebPage(GtkWebViews& owner);
    ~GtkWebPage() override;

    void Load(const std::string& url) override { webkit_web_view_load_uri(view_, url.c_str()); }
    void EvaluateJavaScript(const std::string& script, ScriptDone done) override;
    void AddUrlScheme(const std::string& scheme) override;
    void Place(const WebViewFrame& frame, double alpha, bool visible) override;
    void CleanCache() override;
    bool drawsItself() const override { return true; }

    // Places the window again, after the app's window moved the screen inside it.
    void Apply();

private:
    struct PendingScript {
        std::shared_ptr<bool> alive;
        ScriptDone done;
    };

    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self);
    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton*, gpointer self);
    static void OnScriptDone(GObject* source, GAsyncResult* result, gpointer data);

    GtkWebViews& owner_;
    GtkWidget* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    GdkWindow* parent_ = nullptr;  // the app's window, when the page sits inside it
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<std::string> schemes_;
    WebViewFrame frame_;
    double alpha_ = 1;
    bool visible_ = false;
};

GtkWebPage::GtkWebPage(GtkWebViews& owner) : owner_(owner) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show(GTK_WIDGET(view_));
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view_, "key-press-event", G_CALLBACK(OnKeyPress), this);
    g_signal_connect(view_, "button-press-event", G_CALLBACK(OnButtonPress), this);
    gtk_widget_realize(window_);
    // A child of the app's window rather than a window on its own: the page moves with the app
    // and draws itself, in its frame, above the app's picture.
    if (const unsigned long host = owner_.hostWindow()) {
        GdkWindow* own = gtk_widget_get_window(window_);
        parent_ = gdk_x11_window_foreign_new_for_display(gdk_window_get_display(own), host);
        if (parent_) gdk_window_reparent(own, parent_, 0, 0);
    }
    owner_.pages_.push_back(this);
}

GtkWebPage::~GtkWebPage() {
    std::erase(owner_.pages_, this);
    *alive_ = false;
    g_signal_handlers_disconnect_by_data(view_, this);
    gtk_widget_destroy(window_);
    if (parent_) g_object_unref(parent_);
}

void GtkWebPage::EvaluateJavaScript(const std::string& script, ScriptDone done) {
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, &OnScriptDone,
                                        new PendingScript{alive_, std::move(done)});
}

void GtkWebPage::OnScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<PendingScript> pending(static_cast<PendingScript*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    std::optional<std::string> text;
    if (value) {
        char* s = jsc_value_to_string(value);
        text = s ? s : "";
        g_free(s);
        g_object_unref(value);
    }
    if (error) g_error_free(error);
    // An answer that comes after its page has gone is dropped: nothing waits for it any more.
    if (*pending->alive && pending->done) pending->done(std::move(text));
}

void GtkWebPage::AddUrlScheme(const std::string& scheme) {
    std::string lower = scheme;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    schemes_.push_back(std::move(lower));
}

void GtkWebPage::Place(const WebViewFrame& frame, double alpha, bool visible) {
    frame_ = frame;
    alpha_ = alpha;
    visible_ = visible;
    Apply();
}

void GtkWebPage::Apply() {
    if (!visible_ || frame_.width <= 0 || frame_.height <= 0) {
        gtk_widget_hide(window_);
        return;
    }
    const Rect r = owner_.PlaceOf({static_cast<double>(frame_.x), static_cast<double>(frame_.y),
                                   static_cast<double>(frame_.width), static_cast<double>(frame_.height)});
    gtk_widget_set_opacity(GTK_WIDGET(view_), alpha_);
    gtk_window_resize(GTK_WINDOW(window_), std::max(1, Round(r.width)), std::max(1, Round(r.height)));
    gtk_window_move(GTK_WINDOW(window_), Round(r.x), Round(r.y));
    gtk_widget_show(window_);
}

void GtkWebPage::CleanCache() {
    webkit_website_data_manager_clear(webkit_web_view_get_website_data_manager(view_),
                                      static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE |
                                                                          WEBKIT_WEBSITE_DATA_DISK_CACHE),
                                      0, nullptr, nullptr, nullptr);
}

void GtkWebPage::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* page = static_cast<GtkWebPage*>(self);
    const char* uri = webkit_web_view_get_uri(view);
    if (event == WEBKIT_LOAD_FINISHED && page->events_) page->events_->PageFinished(uri ? uri : "");
}

gboolean GtkWebPage::OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self) {
    auto* page = static_cast<GtkWebPage*>(self);
    // A load cut short by the next one, or a navigation turned into a message, is no failure.
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE))
        return FALSE;
    if (page->events_) page->events_->PageError(error->code, error->message ? error->message : "");
    return TRUE;  // the app shows its own message, not the toolkit's error page
}

gboolean GtkWebPage::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                    gpointer self) {
    auto* page = static_cast<GtkWebPage*>(self);
    if (page->schemes_.empty() || (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                                   type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION))
        return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    auto message = uri ? WebViewMessage::Parse(uri) : std::nullopt;
    if (!message || std::find(page->schemes_.begin(), page->schemes_.end(), message->scheme) == page->schemes_.end())
        return FALSE;
    webkit_policy_decision_ignore(decision);
    if (page->events_) page->events_->MessageReceived(*message);
    return TRUE;
}

gboolean GtkWebPage::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* page = static_cast<GtkWebPage*>(self);
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    if (page->events_) page->events_->ShouldClose();
    return TRUE;
}

gboolean GtkWebPage::OnButtonPress(GtkWidget*, GdkEventButton*, gpointer self) {
    // A child window gets the keys only when asked: a click on the page gives them to it.
    GdkWindow* own = gtk_widget_get_window(static_cast<GtkWebPage*>(self)->window_);
    XSetInputFocus(GDK_WINDOW_XDISPLAY(own), GDK_WINDOW_XID(own), RevertToParent, CurrentTime);
    return FALSE;
}

std::unique_ptr<GtkWebViews> GtkWebViews::Open(DesktopWindow* host) {
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(nullptr, nullptr)) {
        PlatformLog::Warning("web pages are scripted: no X display for WebKitGTK");
        return nullptr;
    }
    if (host && !host->X11Window()) {
        PlatformLog::Warning("web pages are scripted: the window is not an X11 window");
        return nullptr;
    }
    return std::unique_ptr<GtkWebViews>(new GtkWebViews(host));
}

GtkWebViews::~GtkWebViews() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

std::unique_ptr<WebPage> GtkWebViews::CreatePage() { return std::make_unique<GtkWebPage>(*this); }

void GtkWebViews::OnFrameBegin() {
    for (int i = 0; i < kMaxDispatchesPerFrame && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    const Rect map = PlaceOf({0, 0, 1, 1});
    if (map == lastMap_) return;
    lastMap_ = map;
    for (GtkWebPage* page : pages_) page->Apply();
}

unsigned long GtkWebViews::hostWindow() const { return host_ ? host_->X11Window() : 0; }

#else
class GtkWebPage {};

std::unique_ptr<GtkWebViews> GtkWebViews::Open(DesktopWindow*) {
    PlatformLog::Warning("web pages are scripted: built without WebKitGTK");
    return nullptr;
}
GtkWebViews::~GtkWebViews() = default;
std::unique_ptr<WebPage> GtkWebViews::CreatePage() { return nullptr; }
void GtkWebViews::OnFrameBegin() {}
unsigned long GtkWebViews::hostWindow() const { return 0; }
#endif

Rect GtkWebViews::PlaceOf(const Rect& screenFrame) const { return host_ ? host_->ScreenToWindow(screenFrame) : screenFrame; }

}  // namespace folimo
