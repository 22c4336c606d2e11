#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engagement/guide/GuideData.h"
#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class LocalizationText;
class TovinTimer;

// The time-in-app reminder: the guide's first line, where "00:00:00" counts the time since
// the reminder started, every second.
class GuideIndulgeUI : public UIBase {
public:
    Ref<LocalizationText> Content;
    std::shared_ptr<TovinTimer> timer;
    std::string tipsStr;
    std::optional<GuideActionData> actionData;

    void InitUI(const ObjectPtr& data) override;
    void OnCloseGuideIndulgeUI();
    void OnClose() override;

private:
    void ShowElapsed();
    void CancelTimer();
};

}  // namespace folimo
