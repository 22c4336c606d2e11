#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ref.h"

namespace folimo {

// The plain feedback button: the page opens full screen through the panel's WebviewUtils.
class WebViewCtrl : public Component {
public:
    WebViewCtrl() = default;
    WebViewCtrl(const WebViewCtrl& other) : Component(other) {}

    Ref<Button> zohoBtn;
    std::string zohoUrl;

    void OpenWebView();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ListenerId click_ = 0;
};

}  // namespace folimo
