#pragma once

#include "framework/ui/UIBase.h"

namespace folimo {

// A dark cover behind a page shown in portrait.
class WebViewMaskPanel : public UIBase {
public:
    WebViewMaskPanel() = default;
    WebViewMaskPanel(const WebViewMaskPanel& other) : UIBase(other) {}
};

}  // namespace folimo
