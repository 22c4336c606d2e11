#pragma once

#include <string>

#include "accounts/web/WebViewBaseCtrl.h"
#include "platform/ui/Button.h"

namespace folimo {

// The feedback button: the button on its object opens the feedback page.
class WebViewFeedBackCtrl : public WebViewBaseCtrl {
public:
    WebViewFeedBackCtrl() = default;
    WebViewFeedBackCtrl(const WebViewFeedBackCtrl& other) : WebViewBaseCtrl(other) {}

    Ref<Button> zohoBtn;

protected:
    std::string WebUrl() const override;
    void Awake() override;
    void OnDestroy() override;

private:
    ListenerId click_ = 0;
};

}  // namespace folimo
