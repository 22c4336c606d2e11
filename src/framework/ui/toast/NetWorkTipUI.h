#pragma once

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class LocalizationText;

// The network error dialog that the request layer opens: it shows the last failure and
// offers to send the failed request again.
class NetWorkTipUI : public UIBase {
public:
    Ref<LocalizationText> text;

    void InitUI(const ObjectPtr& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void OnClose() override;
    void AgainButtonClicked();
    void RemapAfterClone(const CloneMap& map) override;

private:
    // A later failure while the dialog shows changes its message.
    void ChangeNetWorkState(const EventParamsPtr& obj);
    void ShowError();

    bool holdsGuard_ = false;  // the shared flag is this dialog's until its button clears it
};

}  // namespace folimo
