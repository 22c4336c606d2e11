#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace folimo {

class WebPage;
class WebView;

// Makes the pages of web views and knows every live view (the renderer draws the stand-ins
// of pages that do not draw themselves). The default is the scripted backend; the desktop
// runner installs a real one when it has a window.
class WebViewService : public RuntimeService {
public:
    static std::unique_ptr<WebViewService> CreateDefault(Runtime& rt);

    virtual std::unique_ptr<WebPage> CreatePage() = 0;

    const std::vector<WebView*>& views() const { return views_; }
    void Register(WebView* view) { views_.push_back(view); }
    void Unregister(WebView* view) { std::erase(views_, view); }

private:
    std::vector<WebView*> views_;
};

}  // namespace folimo
