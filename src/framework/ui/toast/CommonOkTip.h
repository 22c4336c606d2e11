#pragma once

#include <functional>

#include "framework/ui/UIBase.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "platform/ui/Ref.h"

namespace folimo {

class LocalizationText;

// The message dialog: one button (right), or two when a left action is given. The
// one-button form holds the network tip's flag while it shows.
class CommonOkTip : public UIBase {
public:
    static constexpr std::string_view LeftBtnKey = "MYBOOKS_DELETE_POPUP_BUTTON_1";
    static constexpr std::string_view RightBtnKey = "PRIVACYPOLICY_BUTTON_2";

    Ref<LocalizationText> ShowText;
    Ref<LocalizationText> LeftBtnDes;
    Ref<LocalizationText> RightBtnDes;
    Ref<Node> LeftBtn;  // hidden in the layout

    void InitUI(const ObjectPtr& data) override;
    void OnClose() override;
    void OkBtnClick();
    void LeftBtnClick();

private:
    void Click(const std::function<void()>& action);

    std::function<void()> _action;   // right button
    std::function<void()> _action1;  // left button
    NetworkTipGuard tipGuard_;       // held by the one-button form
};

}  // namespace folimo
