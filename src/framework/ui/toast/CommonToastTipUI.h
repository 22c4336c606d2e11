#pragma once

#include "framework/ui/UIBase.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Text;

// A short message that hides itself after waitTime and is kept for the next toast. Its
// hide closes every open toast of its name, so toasts shown close together go together.
class CommonToastTipUI : public UIBase {
public:
    Ref<Text> ToastText;
    int waitTime = 2500;  // ms

    void InitUI(const ObjectPtr& data) override;

protected:
    // The open data onto ToastText: here a text shown as it is.
    virtual void ShowData(const ObjectPtr& data);

private:
    Task<> HideAfterWait(CancellationToken ct);
};

}  // namespace folimo
