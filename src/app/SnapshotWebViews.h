#pragma once

#include <memory>

#include "platform/webview/GtkWebViews.h"
#include "platform/webview/ScriptedWebPage.h"

namespace folimo {

// The web views of a snapshot run with a display: real pages, each in a window of its own and
// drawn into the snapshot from its own picture, but the toolkit starts only with the first
// page, so a run without web views never starts it. Without the toolkit pages are scripted.
class SnapshotWebViews final : public WebViewService {
public:
    std::unique_ptr<WebPage> CreatePage() override {
        if (!tried_) {
            tried_ = true;
            real_ = GtkWebViews::Open(nullptr);
        }
        return real_ ? real_->CreatePage() : scripted_.CreatePage();
    }
    void OnFrameBegin() override {
        if (real_) real_->OnFrameBegin();
        scripted_.OnFrameBegin();
    }

private:
    bool tried_ = false;
    ScriptedWebViews scripted_;
    std::unique_ptr<GtkWebViews> real_;
};

}  // namespace folimo
