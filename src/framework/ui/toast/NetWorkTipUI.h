#pragma once

#include <string>

#include "framework/event/BaseEventParams.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/toast/NetworkTipGuard.h"
#include "platform/ui/Ref.h"

namespace folimo {

class LocalizationText;

// What the network tip asks of the request layer above the framework.
class NetworkTipSource {
public:
    // The language key of the last failure.
    virtual std::string LastErrorKey() const = 0;
    // Sends the failed request again.
    virtual void ReQuest() = 0;
    virtual ~NetworkTipSource() = default;
};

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

private:
    // A later failure while the dialog shows changes its message.
    void ChangeNetWorkState(const EventParamsPtr& obj);
    void ShowError();

    NetworkTipGuard tipGuard_;
};

}  // namespace folimo
