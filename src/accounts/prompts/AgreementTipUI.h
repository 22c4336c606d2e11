#pragma once

#include <string>

#include "framework/ui/UIBase.h"

namespace folimo {

// The consent prompt over a form submitted without consent: agreeing lets the waiting
// form run its action, cancelling leaves that action waiting.
class AgreementTipUI : public UIBase {
public:
    std::string ampCancelStr;  // where the prompt came from, for the cancel's analytics

    void InitUI(const ObjectPtr& data) override;
    void AgreeBtnEvent();
    void CancleBtnEvent();
};

}  // namespace folimo
