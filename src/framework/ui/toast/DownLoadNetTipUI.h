#pragma once

#include <functional>

#include "framework/ui/UIBase.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "platform/ui/Ref.h"

namespace folimo {

class LocalizationText;

// Asks whether to download over mobile data. It answers its callback exactly once: true
// from the continue button, false from cancel or from any other close.
class DownLoadNetTipUI : public UIBase {
public:
    Ref<LocalizationText> des;

    void InitUI(const ObjectPtr& data) override;
    void OnClose() override;
    void ContinueBtn();
    void CanelBtn();

private:
    // Releases the shared flag and hands out the callback once; later calls find it empty.
    std::function<void(bool)> TakeAnswer();

    std::function<void(bool)> _action;
    bool answered_ = false;
    NetworkTipGuard tipGuard_;
};

}  // namespace folimo
