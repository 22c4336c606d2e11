/*
 * Shows web pages with WebKitGTK, either as child windows of the app's X11 window or in windows of
 * their own whose picture the renderer draws. GtkWebViews owns the web context and runs GTK's
 * event loop a little each frame; the signals and answers of the pages arrive from there. A page's
 * load waits until the file filter of its latest settings is compiled. Messages from a page, by
 * scheme or by bridge, are passed on while the top document is the one the app loaded. Pages refer
 * to their GtkWebViews and must be destroyed before it.
 */
#include "platform/webview/GtkWebViews.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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
// How often a page the renderer draws is pictured again.
constexpr int kFramesPerPicture = 10;

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double v) { return static_cast<int>(std::lround(v)); }
}  // namespace

// One page with its GTK window. GTK calls the static handlers with the page as their last
// argument; they are disconnected in the destructor. Asynchronous answers cannot be disconnected,
// so each carries a share of alive_ to tell whether the page still exists.
class GtkWebPage final : public WebPage {
public:
    explicit GtkWebPage(GtkWebViews& owner);
    ~GtkWebPage() override;

    void Load(const std::string& url) override;
    void EvaluateJavaScript(const std::string& script, ScriptDone done) override;
    void AddUrlScheme(const std::string& scheme) override;
    void AddScriptBridge(const std::string& name) override;
    void ApplySettings(const WebViewSettings& settings) override;
    void Place(const WebViewFrame& frame, double alpha, bool visible) override;
    void CleanCache() override;
    // Inside the app's window the page draws itself; in a window of its own (tests, snapshots)
    // the renderer draws its picture.
    bool drawsItself() const override { return parent_ != nullptr; }
    // Null until a first snapshot has arrived; later the last good picture stays until a new one
    // replaces it.
    const ImageData* picture() const override { return picture_.IsValid() ? &picture_ : nullptr; }
    // Asks the engine for a new picture of a page the renderer draws, one at a time.
    void RefreshPicture();

    // Places the window again, after the app's window moved the screen inside it.
    void Apply();
    WebKitWebView* view() const { return view_; }
    // A request to a registered scheme, from a navigation or not: a message while the top
    // document is the app's; false when it is no such request.
    bool Deliver(const char* uri);

private:
    struct PendingScript {
        std::shared_ptr<bool> alive;
        ScriptDone done;
    };
    struct PendingSnapshot {
        std::shared_ptr<bool> alive;
        GtkWebPage* page;
    };
    // The generation tells which ApplySettings call the answer belongs to; an answer for older
    // settings is thrown away.
    struct PendingFilter {
        std::shared_ptr<bool> alive;
        GtkWebPage* page;
        int generation;
    };

    bool TopIsTrusted() const;
    void StartLoad(const std::string& url);
    void Refuse(const std::string& reason);

    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static void OnProgress(GObject*, GParamSpec*, gpointer self);
    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar*, GError* error, gpointer self);
    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static void OnBridgeMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton*, gpointer self);
    static void OnScriptDone(GObject* source, GAsyncResult* result, gpointer data);
    static void OnFilterSaved(GObject* source, GAsyncResult* result, gpointer data);
    static void OnSnapshot(GObject* source, GAsyncResult* result, gpointer data);

    GtkWebViews& owner_;
    GtkWidget* window_ = nullptr;
    WebKitUserContentManager* content_ = nullptr;
    WebKitWebView* view_ = nullptr;
    GdkWindow* parent_ = nullptr;  // the app's window, when the page sits inside it
    // Shared with requests under way and set to false by the destructor, so a late answer can
    // check it without touching the page.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // In lower case, as AddUrlScheme stores them.
    std::vector<std::string> schemes_;
    std::vector<std::string> bridges_;
    // The app's last load as the engine named it once committed; messages come only from it.
    std::string trustedUri_;
    // Set by StartLoad and used up by the next commit, so a later navigation from within the page
    // does not become the app's load.
    bool awaitingOwnLoad_ = false;
    // Loads wait while the file filter of the latest settings compiles.
    int filterGeneration_ = 0;
    bool filterReady_ = false;
    bool filterFailed_ = false;
    // Holds one address: a second Load while waiting replaces the first.
    std::optional<std::string> pendingLoad_;
    // The last placement asked for, in screen units, kept so that Apply can repeat it when the
    // mapping changes.
    WebViewFrame frame_;
    double alpha_ = 1;
    bool visible_ = false;
    ImageData picture_;
    // True from asking for a snapshot until its answer, which keeps requests from piling up.
    bool picturePending_ = false;
};

namespace {
// Without a '#' find gives npos and the whole address stays; a null address gives an empty string.
std::string WithoutFragment(const char* uri) {
    std::string s = uri ? uri : "";
    return s.substr(0, s.find('#'));
}

std::string Lower(std::string s) {
    // The unsigned char matters: tolower is undefined for negative values, which plain char can
    // give for bytes from 0x80 up.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The file address of a folder as the engine writes it, as a pattern of the filter's
// regular expressions: bytes outside the safe set percent-encoded, pattern characters escaped.
std::string FolderPattern(const std::filesystem::path& folder) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "^file://";
    std::string path = std::filesystem::absolute(folder).lexically_normal().string();
    // The closing slash keeps the pattern to this folder: "/data/web/" does not match
    // "/data/website/x".
    if (path.empty() || path.back() != '/') path += '/';
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == '.') {
            // The rules are JSON, so two backslashes are written: JSON reads them as one, and the
            // expression then sees an escaped dot.
            out += "\\\\.";
        } else {
            out += "%";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Every file address is blocked but those inside the folder that file access allows.
std::string FileFilterRules(const WebViewSettings& settings) {
    // The order counts: the exception cancels rules that stand before it, so the block must come
    // first. With file access off or no root folder, the block stands alone.
    std::string rules = R"([{"trigger":{"url-filter":"^file:"},"action":{"type":"block"}})";
    if (settings.fileAccess && !settings.fileRoot.empty())
        rules += R"(,{"trigger":{"url-filter":")" + FolderPattern(settings.fileRoot) +
                 R"("},"action":{"type":"ignore-previous-rules"}})";
    return rules + "]";
}
}  // namespace

GtkWebPage::GtkWebPage(GtkWebViews& owner) : owner_(owner) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
    // The page keeps this reference beside the one the view takes, and gives it back in the
    // destructor.
    content_ = webkit_user_content_manager_new();
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", owner_.context_, "user-content-manager",
                                         content_, nullptr));
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show(GTK_WIDGET(view_));
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "notify::estimated-load-progress", G_CALLBACK(OnProgress), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view_, "key-press-event", G_CALLBACK(OnKeyPress), this);
    g_signal_connect(view_, "button-press-event", G_CALLBACK(OnButtonPress), this);
    // Creates the underlying X window without showing it; the reparenting below needs that window
    // to exist.
    gtk_widget_realize(window_);
    // A child of the app's window rather than a window on its own: the page moves with the app
    // and draws itself, in its frame, above the app's picture.
    if (const unsigned long host = owner_.hostWindow()) {
        GdkWindow* own = gtk_widget_get_window(window_);
        // Null when the host window no longer exists; the page then stays in its own window and
        // the renderer draws it.
        parent_ = gdk_x11_window_foreign_new_for_display(gdk_window_get_display(own), host);
        if (parent_) gdk_window_reparent(own, parent_, 0, 0);
    }
    owner_.pages_.push_back(this);
    // Starts compiling the first filter, without which a Load would wait forever.
    ApplySettings({});
}

GtkWebPage::~GtkWebPage() {
    // Off the list first, so neither the frame loop nor a scheme request can reach a page being
    // torn down.
    std::erase(owner_.pages_, this);
    *alive_ = false;
    // Before the window goes, since the view is destroyed with it and its signals must not call a
    // half-destroyed page.
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(content_, this);
    gtk_widget_destroy(window_);
    g_object_unref(content_);
    if (parent_) g_object_unref(parent_);
}

void GtkWebPage::Load(const std::string& url) {
    // Tested before readiness, because a failed compile also sets filterReady_.
    if (filterFailed_) return Refuse("no file filter for " + url);
    if (!filterReady_) {
        pendingLoad_ = url;
        return;
    }
    StartLoad(url);
}

void GtkWebPage::StartLoad(const std::string& url) {
    // From here until the new document commits there is no accepted address, so messages from the
    // old document are dropped.
    trustedUri_.clear();
    awaitingOwnLoad_ = true;
    webkit_web_view_load_uri(view_, url.c_str());
}

void GtkWebPage::Refuse(const std::string& reason) {
    PlatformLog::Warning("web page not loaded: " + reason);
    // The code -1 marks a refusal made here rather than an error from the engine.
    if (events_) events_->PageError(-1, reason);
}

// Sets the engine's options at once, but the file filter is compiled asynchronously: until
// OnFilterSaved answers, new loads are held back. A page already shown is not reloaded.
void GtkWebPage::ApplySettings(const WebViewSettings& settings) {
    WebKitSettings* ws = webkit_web_view_get_settings(view_);
    webkit_settings_set_enable_javascript(ws, settings.javaScript);
    webkit_settings_set_media_playback_requires_user_gesture(ws, !settings.mediaAutoplay);
    // Both wider file permissions count only together with fileAccess, whatever their own flags
    // say.
    webkit_settings_set_allow_file_access_from_file_urls(ws, settings.fileAccess && settings.fileAccessFromFileUrls);
    webkit_settings_set_allow_universal_access_from_file_urls(ws, settings.fileAccess &&
                                                                      settings.universalAccessFromFileUrls);
    // A null agent makes the engine use its default one.
    webkit_settings_set_user_agent(ws, settings.userAgent.empty() ? nullptr : settings.userAgent.c_str());
    // The engine plays media inline and has no forced dark mode: those two need nothing here.
    webkit_settings_set_zoom_text_only(ws, TRUE);
    // With text-only zoom on, this scales the letters and not the layout's pictures: 150 percent
    // gives 1.5.
    webkit_web_view_set_zoom_level(view_, settings.textZoomPercent / 100.0);
    const Color bg = settings.background.value_or(Color::white());
    const GdkRGBA rgba{bg.r, bg.g, bg.b, bg.a};
    webkit_web_view_set_background_color(view_, &rgba);

    filterReady_ = false;
    filterFailed_ = false;
    const std::string rules = FileFilterRules(settings);
    WebKitUserContentFilterStore* store = webkit_user_content_filter_store_new(owner_.FilterFolder().c_str());
    GBytes* source = g_bytes_new(rules.data(), rules.size());
    // The answer comes through the main loop. Raising the generation here makes the answers to
    // earlier calls out of date.
    webkit_user_content_filter_store_save(store, "files", source, nullptr, &OnFilterSaved,
                                          new PendingFilter{alive_, this, ++filterGeneration_});
    g_bytes_unref(source);
    g_object_unref(store);
}

// Installs the compiled filter and releases the load that waited for it. Holding the request in a
// unique_ptr frees it on each way out.
void GtkWebPage::OnFilterSaved(GObject* source, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<PendingFilter> pending(static_cast<PendingFilter*>(data));
    GError* error = nullptr;
    WebKitUserContentFilter* filter =
        webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(source), result, &error);
    const std::string why = error && error->message ? error->message : "no filter";
    if (error) g_error_free(error);
    // The alive flag must be read first, as the page pointer is dangling once it is false. If
    // settings are applied twice, the counter is 2; answer 1 is released here and loads go on
    // waiting for answer 2.
    if (!*pending->alive || pending->generation != pending->page->filterGeneration_) {
        if (filter) webkit_user_content_filter_unref(filter);
        return;
    }
    GtkWebPage* page = pending->page;
    page->filterReady_ = true;
    // Filters add up in the manager, so the one from the earlier settings has to go.
    webkit_user_content_manager_remove_all_filters(page->content_);
    if (filter) {
        webkit_user_content_manager_add_filter(page->content_, filter);
        // The manager holds its own reference once the filter is added.
        webkit_user_content_filter_unref(filter);
    } else {
        // Without the filter nothing would hold file access to its folder: no page loads.
        page->filterFailed_ = true;
        PlatformLog::Error("web page file filter not compiled: " + why);
    }
    // Taken out before loading so it runs once. Load then either starts it or, after a failed
    // compile, refuses it and reports the error.
    if (auto url = std::exchange(page->pendingLoad_, std::nullopt)) page->Load(*url);
}

void GtkWebPage::EvaluateJavaScript(const std::string& script, ScriptDone done) {
    // The -1 says the script ends at its null byte. OnScriptDone takes over the PendingScript and
    // deletes it.
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, &OnScriptDone,
                                        new PendingScript{alive_, std::move(done)});
}

void GtkWebPage::OnScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<PendingScript> pending(static_cast<PendingScript*>(data));
    GError* error = nullptr;
    // Called even when the page has gone, since finishing is what hands over the result or error
    // to be freed.
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    // Stays empty when the script failed, which callers can tell from a script that returned an
    // empty string.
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
    schemes_.push_back(Lower(scheme));
    // The page's own list decides whose messages it takes; the registration belongs to the context
    // shared by the pages.
    owner_.RegisterScheme(schemes_.back());
}

void GtkWebPage::AddScriptBridge(const std::string& name) {
    // A second connection under the same name would deliver each message twice.
    if (std::find(bridges_.begin(), bridges_.end(), name) != bridges_.end()) return;
    bridges_.push_back(name);
    const std::string signal = "script-message-received::" + name;
    // Connected before the name is registered, so the page cannot post a message while nobody
    // listens.
    g_signal_connect(content_, signal.c_str(), G_CALLBACK(OnBridgeMessage), this);
    webkit_user_content_manager_register_script_message_handler(content_, name.c_str());
}

// Compares without fragments, so a jump to "#part" inside the document still counts as the same
// page. With no committed load of the app the answer is false.
bool GtkWebPage::TopIsTrusted() const {
    return !trustedUri_.empty() && WithoutFragment(webkit_web_view_get_uri(view_)) == trustedUri_;
}

bool GtkWebPage::Deliver(const char* uri) {
    auto message = uri ? WebViewMessage::Parse(uri) : std::nullopt;
    if (!message || std::find(schemes_.begin(), schemes_.end(), message->scheme) == schemes_.end()) return false;
    if (!TopIsTrusted()) {
        PlatformLog::Warning("web page message dropped: the top document is not the page the app loaded");
        // Still true: the request was one of ours, so the caller must stop the navigation even
        // though the message is dropped.
        return true;
    }
    if (events_) events_->MessageReceived(*message);
    return true;
}

void GtkWebPage::OnBridgeMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    auto* page = static_cast<GtkWebPage*>(self);
    if (!page->TopIsTrusted()) {
        PlatformLog::Warning("web page bridge text dropped: the top document is not the page the app loaded");
        return;
    }
    // The string is a fresh allocation for the caller, so it is copied and then freed with g_free.
    char* text = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
    const std::string copy = text ? text : "";
    g_free(text);
    if (page->events_) page->events_->BridgeTextReceived(copy);
}

void GtkWebPage::Place(const WebViewFrame& frame, double alpha, bool visible) {
    frame_ = frame;
    alpha_ = alpha;
    visible_ = visible;
    Apply();
}

// Works from the stored frame alone, so it can be run again whenever the app's window changes its
// mapping.
void GtkWebPage::Apply() {
    // An empty frame hides the page as well, as a window cannot have zero size.
    if (!visible_ || frame_.width <= 0 || frame_.height <= 0) {
        gtk_widget_hide(window_);
        return;
    }
    const Rect r = owner_.PlaceOf({static_cast<double>(frame_.x), static_cast<double>(frame_.y),
                                   static_cast<double>(frame_.width), static_cast<double>(frame_.height)});
    gtk_widget_set_opacity(GTK_WIDGET(view_), alpha_);
    // At least one pixel each way: a width of 0.4 would round to 0, which GTK does not accept.
    gtk_window_resize(GTK_WINDOW(window_), std::max(1, Round(r.width)), std::max(1, Round(r.height)));
    gtk_window_move(GTK_WINDOW(window_), Round(r.x), Round(r.y));
    gtk_widget_show(window_);
}

void GtkWebPage::RefreshPicture() {
    // A page inside the app's window needs no picture, and a hidden one is not refreshed.
    if (drawsItself() || !visible_ || picturePending_) return;
    picturePending_ = true;
    webkit_web_view_get_snapshot(view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                                 &OnSnapshot, new PendingSnapshot{alive_, this});
}

// Turns the engine's snapshot into the tightly packed RGBA picture the renderer draws. The surface
// belongs to this function and is destroyed at the end, also when the page has gone.
void GtkWebPage::OnSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<PendingSnapshot> pending(static_cast<PendingSnapshot*>(data));
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (error) g_error_free(error);
    // Cleared before the result is looked at, so a failed snapshot does not block later ones.
    if (*pending->alive) pending->page->picturePending_ = false;
    if (!surface) return;
    // The unpacking below holds for this 32-bit format; for another one the previous picture
    // stays.
    if (*pending->alive && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
        // Finishes pending drawing, which Cairo requires before its pixels are read directly.
        cairo_surface_flush(surface);
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        // Source rows may be padded, so they are stepped by the stride, while the target has
        // exactly w * 4 bytes a row.
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* bytes = cairo_image_surface_get_data(surface);
        ImageData image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
        // Cairo keeps premultiplied native-endian 0xAARRGGBB words.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t px;
                // Copying the word avoids alignment and aliasing trouble and keeps the native byte
                // order, so the shifts work on any machine.
                std::memcpy(&px, bytes + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
                const unsigned a = px >> 24;
                std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                for (int c = 0; c < 3; ++c) {
                    // The shifts are 16, 8 and 0, giving red, green and blue in turn.
                    const unsigned v = (px >> (16 - 8 * c)) & 0xff;
                    // Divides the alpha back out: 0x80402000 has alpha 128, red 64 and green 32,
                    // giving 127, 63, 0, 128. Zero alpha would divide by zero and gives black; the
                    // cap holds a channel larger than its alpha at 255.
                    out[c] = static_cast<std::uint8_t>(a ? std::min(255u, v * 255 / a) : 0);
                }
                out[3] = static_cast<std::uint8_t>(a);
            }
        pending->page->picture_ = std::move(image);
    }
    cairo_surface_destroy(surface);
}

void GtkWebPage::CleanCache() {
    // Clears the two caches and leaves cookies and stored data. The time span 0 means entries of
    // any age, and nothing waits for the end.
    webkit_website_data_manager_clear(webkit_web_view_get_website_data_manager(view_),
                                      static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE |
                                                                          WEBKIT_WEBSITE_DATA_DISK_CACHE),
                                      0, nullptr, nullptr, nullptr);
}

// On commit it settles which address counts as the app's page, then passes start, HTTP errors and
// finish on to the app.
void GtkWebPage::OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
    auto* page = static_cast<GtkWebPage*>(self);
    const char* uri = webkit_web_view_get_uri(view);
    const std::string url = uri ? uri : "";
    if (event == WEBKIT_LOAD_COMMITTED) {
        // The address is taken at commit, after redirects: if a load of A ends at B, messages are
        // accepted from B.
        if (std::exchange(page->awaitingOwnLoad_, false)) page->trustedUri_ = WithoutFragment(uri);
        WebKitWebResource* main = webkit_web_view_get_main_resource(view);
        WebKitURIResponse* response = main ? webkit_web_resource_get_response(main) : nullptr;
        // Without a response the status is 0 and no error is reported. A 404 gives HttpError, and
        // the finish is still reported later.
        const unsigned status = response ? webkit_uri_response_get_status_code(response) : 0;
        if (status >= 400 && page->events_) page->events_->HttpError(static_cast<int>(status), url);
    }
    if (!page->events_) return;
    if (event == WEBKIT_LOAD_STARTED) page->events_->PageStarted(url);
    if (event == WEBKIT_LOAD_FINISHED) page->events_->PageFinished(url);
}

void GtkWebPage::OnProgress(GObject*, GParamSpec*, gpointer self) {
    auto* page = static_cast<GtkWebPage*>(self);
    if (page->events_) page->events_->PageProgress(webkit_web_view_get_estimated_load_progress(page->view_));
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
    // Just these two decision types are navigation decisions, so the cast below is valid only
    // after this test. FALSE leaves the rest to the engine's default.
    if (page->schemes_.empty() || (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                                   type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION))
        return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    // A navigation to the scheme never leaves the page: it is a message, or dropped.
    if (!page->Deliver(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)))) return FALSE;
    // Cancels the navigation, so the page stays where it is and the scheme handler does not hear
    // the same message again.
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

gboolean GtkWebPage::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
    auto* page = static_cast<GtkWebPage*>(self);
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    if (page->events_) page->events_->ShouldClose();
    // Escape stops here and does not reach the page; other keys do.
    return TRUE;
}

gboolean GtkWebPage::OnButtonPress(GtkWidget*, GdkEventButton*, gpointer self) {
    // A child window gets the keys only when asked: a click on the page gives them to it.
    GdkWindow* own = gtk_widget_get_window(static_cast<GtkWebPage*>(self)->window_);
    // Focus falls back to the parent window when this one goes away.
    XSetInputFocus(GDK_WINDOW_XDISPLAY(own), GDK_WINDOW_XID(own), RevertToParent, CurrentTime);
    // The click goes on to the page itself.
    return FALSE;
}

std::unique_ptr<GtkWebViews> GtkWebViews::Open(DesktopWindow* host) {
    // Must come before GTK starts. Putting a page inside the app's window relies on X11 window
    // ids, so other backends are ruled out.
    gdk_set_allowed_backends("x11");
    // Unlike gtk_init, this returns false without a display instead of ending the program.
    if (!gtk_init_check(nullptr, nullptr)) {
        PlatformLog::Warning("web pages are scripted: no X display for WebKitGTK");
        return nullptr;
    }
    // No host at all is allowed: pages then get windows of their own.
    if (host && !host->X11Window()) {
        PlatformLog::Warning("web pages are scripted: the window is not an X11 window");
        return nullptr;
    }
    std::unique_ptr<GtkWebViews> views(new GtkWebViews(host));
    // A context of its own: the schemes registered with it live exactly as long as these views.
    views->context_ = webkit_web_context_new();
    return views;
}

GtkWebViews::~GtkWebViews() {
    // Handles events already waiting, without blocking, while the context still exists; answers
    // for destroyed pages are freed on the way.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (context_) g_object_unref(context_);
    if (!filterFolder_.empty()) {
        std::error_code ignored;
        // The error code version does not throw for file errors, which would end the program from
        // a destructor.
        std::filesystem::remove_all(filterFolder_, ignored);
    }
}

// Made at first use. If no folder can be made the name stays empty and the next call tries again.
const std::string& GtkWebViews::FilterFolder() {
    if (filterFolder_.empty())
        if (gchar* made = g_dir_make_tmp("folimo-webfilters-XXXXXX", nullptr)) {
            filterFolder_ = made;
            g_free(made);
        }
    return filterFolder_;
}

// Once per context, however many pages use the scheme; each page still checks its own list in
// Deliver.
void GtkWebViews::RegisterScheme(const std::string& scheme) {
    if (std::find(schemes_.begin(), schemes_.end(), scheme) != schemes_.end()) return;
    schemes_.push_back(scheme);
    // Captures nothing, so it converts to the plain function pointer GTK wants; the views come in
    // through the user data. Navigations are caught earlier by OnDecidePolicy, so this hears
    // requests such as those for images or frames.
    const auto handle = [](WebKitURISchemeRequest* request, gpointer self) {
        auto* views = static_cast<GtkWebViews*>(self);
        WebKitWebView* from = webkit_uri_scheme_request_get_web_view(request);
        // Finds the page by its view, so a message reaches the page that sent it and no other.
        for (GtkWebPage* page : views->pages_)
            if (page->view() == from) page->Deliver(webkit_uri_scheme_request_get_uri(request));
        // An empty answer: the request has been heard, and nothing loads in its place.
        GInputStream* empty = g_memory_input_stream_new();
        webkit_uri_scheme_request_finish(request, empty, 0, "text/plain");
        g_object_unref(empty);
    };
    webkit_web_context_register_uri_scheme(context_, scheme.c_str(), handle, this, nullptr);
}

std::unique_ptr<WebPage> GtkWebViews::CreatePage() { return std::make_unique<GtkWebPage>(*this); }

// Runs once per frame: handles waiting GTK events, asks for new pictures from time to time, and
// places the pages again when the screen has moved within the app's window.
void GtkWebViews::OnFrameBegin() {
    // Stops early when nothing is waiting, as the iteration does not block; what is over the limit
    // waits for the next frame.
    for (int i = 0; i < kMaxDispatchesPerFrame && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    if (++frames_ % kFramesPerPicture == 0)
        for (GtkWebPage* page : pages_) page->RefreshPicture();
    // Mapping the unit square shows both offset and scale: at scale 2 and offset 10, 20 it gives
    // {10, 20, 2, 2}. A change in either shows up in one comparison.
    const Rect map = PlaceOf({0, 0, 1, 1});
    if (map == lastMap_) return;
    lastMap_ = map;
    for (GtkWebPage* page : pages_) page->Apply();
}

// Zero stands for no host, which makes the page's constructor leave its window on its own.
unsigned long GtkWebViews::hostWindow() const { return host_ ? host_->X11Window() : 0; }

#else
class GtkWebPage {};

// Without the engine, opening gives null, just as it does without an X display, so callers handle
// both the same way.
std::unique_ptr<GtkWebViews> GtkWebViews::Open(DesktopWindow*) {
    PlatformLog::Warning("web pages are scripted: built without WebKitGTK");
    return nullptr;
}
GtkWebViews::~GtkWebViews() = default;
std::unique_ptr<WebPage> GtkWebViews::CreatePage() { return nullptr; }
void GtkWebViews::OnFrameBegin() {}
void GtkWebViews::RegisterScheme(const std::string&) {}
const std::string& GtkWebViews::FilterFolder() { return filterFolder_; }
unsigned long GtkWebViews::hostWindow() const { return 0; }
#endif

// Shared by both builds. Without a host, screen units are used as window pixels unchanged.
Rect GtkWebViews::PlaceOf(const Rect& screenFrame) const { return host_ ? host_->ScreenToWindow(screenFrame) : screenFrame; }

}  // namespace folimo
