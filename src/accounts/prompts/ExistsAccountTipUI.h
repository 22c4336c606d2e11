#pragma once

#include <optional>

#include "framework/records/CreatUserInfoNew.h"
#include "framework/ui/UIBase.h"

namespace folimo {

// Shown when a sign-up finds its account already there: leads to the log-in page with
// the typed account filled in.
class ExistsAccountTipUI : public UIBase {
public:
    std::optional<CreatUserInfoNew> accountInfo;  // the typed phone (with dial code) or e-mail

    void InitUI(const ObjectPtr& data) override;
    void YesBtnClickEvent();
    void Close();
};

}  // namespace folimo
