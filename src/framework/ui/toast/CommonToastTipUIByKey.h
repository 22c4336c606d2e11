#pragma once

#include "framework/ui/toast/CommonToastTipUI.h"

namespace folimo {

// The toast of a language key: its ToastText is a LocalizationText, so the message
// follows a language switch while it shows.
class CommonToastTipUIByKey : public CommonToastTipUI {
protected:
    void ShowData(const ObjectPtr& data) override;
};

}  // namespace folimo
