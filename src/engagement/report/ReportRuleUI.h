#pragma once

#include "framework/ui/UIBase.h"
#include "platform/ui/Ref.h"

namespace folimo {

class Text;

// How the report counts, sized to the interface language.
class ReportRuleUI : public UIBase {
public:
    ReportRuleUI() = default;
    ReportRuleUI(const ReportRuleUI& other) : UIBase(other), des(other.des) {}

    Ref<Text> des;

    void InitUI(const ObjectPtr& data) override;
};

}  // namespace folimo
