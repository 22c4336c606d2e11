#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/webview/WebViewService.h"

struct _WebKitWebContext;

namespace folimo {

class DesktopWindow;

// Real web pages for the desktop runner, through WebKitGTK. Each page is a GTK window made a
// child of the app's X11 window, so it lies over its frame, moves and scales with the window,
// and takes the mouse, the wheel and the keys itself (Escape there asks to close the page).
// Without a window to sit in (the tests) a page gets a window of its own at its frame. The
// GTK main context is iterated on the main thread at the start of each frame, without blocking.
// A page's file access is held to its settings' folder by a content filter that blocks every
// other file address, the page's own document and its subresources alike.
class GtkWebViews final : public WebViewService {
public:
    // Null, with a log line, when WebKitGTK is not built in or no X display opens.
    static std::unique_ptr<GtkWebViews> Open(DesktopWindow* host);
    ~GtkWebViews() override;

    std::unique_ptr<WebPage> CreatePage() override;
    void OnFrameBegin() override;

    // Where a page of this screen frame lies in its parent window's pixels.
    Rect PlaceOf(const Rect& screenFrame) const;
    unsigned long hostWindow() const;

private:
    friend class GtkWebPage;
    explicit GtkWebViews(DesktopWindow* host) : host_(host) {}
    // Requests to a page's registered scheme that are no navigation (a frame's or a script's)
    // reach the page as messages too; a scheme is registered with the engine once.
    void RegisterScheme(const std::string& scheme);
    // Where compiled content filters are kept while the app runs.
    const std::string& FilterFolder();

    DesktopWindow* host_;
    _WebKitWebContext* context_ = nullptr;
    std::vector<class GtkWebPage*> pages_;
    std::vector<std::string> schemes_;
    std::string filterFolder_;
    long long frames_ = 0;
    Rect lastMap_;  // where the screen lay in the window when the pages were last placed
};

}  // namespace folimo
